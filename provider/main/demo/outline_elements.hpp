#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::demo {

// One line of a window's outline: the element's number and what follows it
// ("checkbox (settable) Remember me, Value: 1").
struct OutlineElement {
    std::int64_t index = 0;
    std::string description;
};

// The numbered lines of an outline, in order; the header and the closing
// focus line are not elements.
std::vector<OutlineElement> outlineElements(std::string_view treeText);

// What the demo looks for: an element of this role description, named
// exactly `name` when one is given, and not disabled. The role is matched as
// the line's leading words, so a role that begins a longer one ("text" and
// "text field") matches both: query roles that begin no other.
struct ElementQuery {
    std::string role;
    std::optional<std::string> name;
};

// Whether the element is one the query asks for.
bool matches(const OutlineElement& element, const ElementQuery& query);

// The first element the query matches; nothing when the outline has none.
std::optional<OutlineElement> findElement(std::string_view treeText, const ElementQuery& query);

// The element with this number; nothing when the outline has none.
std::optional<OutlineElement> elementNumbered(std::string_view treeText, std::int64_t index);

// The element's value as the line shows it (", Value: ..."); nothing when
// the line shows none.
std::optional<std::string> shownValue(const OutlineElement& element);

} // namespace orvik::demo
