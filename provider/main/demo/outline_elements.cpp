/*
 * Reads the provider's text outline back into numbered elements and searches them. outlineElements
 * splits the text into lines and separates each number from its description; findElement and
 * elementNumbered run it anew on each call and return the first element that fits a query or has a
 * number. matches and shownValue then interpret the description, which starts with the role and
 * may go on with traits in parentheses, a name and segments such as the value. The results own
 * their text, so the outline may go away afterwards.
 */
#include "outline_elements.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace orvik::demo {

namespace {

constexpr std::string_view valueMarker = ", Value: ";
// The segments an outline line may show after the value, in their order.
constexpr std::array<std::string_view, 3> segmentsAfterValue{
    ", Placeholder: ", ", Text: ", ", Secondary Actions: "};

// The end of the text is tested first, so the position just past the last character is never read.
// With this check the role "slider" does not fit a word such as "sliders".
bool endsWord(std::string_view text, std::size_t position) {
    return position == text.size() || text[position] == ' ' || text[position] == ',';
}

// What follows the role description: " (traits)" when the element has some,
// then the name. Nothing when the description is not of that role.
std::optional<std::string_view> afterRole(std::string_view description, std::string_view role) {
    if (!description.starts_with(role) || !endsWord(description, role.size()))
        return std::nullopt;
    return description.substr(role.size());
}

} // namespace

std::vector<OutlineElement> outlineElements(std::string_view treeText) {
    std::vector<OutlineElement> elements;
    while (!treeText.empty()) {
        // find gives npos on a last line without a newline; taking the minimum turns that into the
        // rest of the text, and the same clamp below keeps remove_prefix within bounds.
        const auto end = std::min(treeText.find('\n'), treeText.size());
        auto line = treeText.substr(0, end);
        treeText.remove_prefix(std::min(end + 1, treeText.size()));
        line.remove_prefix(std::min(line.find_first_not_of('\t'), line.size()));
        OutlineElement element;
        const auto [stop, error] =
            std::from_chars(line.data(), line.data() + line.size(), element.index);
        // Keeps only lines of the form number, space, description. Empty lines, plain text,
        // numbers too large for the field and a number with nothing after it are skipped; the end
        // is tested before the character is read.
        if (error != std::errc() || stop == line.data() + line.size() || *stop != ' ')
            continue;
        element.description = std::string(stop + 1, line.data() + line.size());
        elements.push_back(std::move(element));
    }
    return elements;
}

// For the role "checkbox" and the name "checkbutton", the description "checkbox (x) checkbutton,
// Value: 1" leaves " checkbutton, Value: 1" once role and traits are cut off, and the comma after
// the name completes the match. A name "checkbutton1" would fail there. Traits that contain
// "disabled" or lack a closing parenthesis rule the element out.
bool matches(const OutlineElement& element, const ElementQuery& query) {
    auto rest = afterRole(element.description, query.role);
    if (!rest)
        return false;
    if (rest->starts_with(" (")) {
        const auto close = rest->find(')');
        if (close == std::string_view::npos ||
            rest->substr(0, close).find("disabled") != std::string_view::npos)
            return false;
        rest->remove_prefix(close + 1);
    }
    if (!query.name)
        return true;
    // The name is followed by the next segment or ends the line.
    const auto named = " " + *query.name;
    return rest->starts_with(named) &&
           (rest->size() == named.size() || rest->substr(named.size()).starts_with(","));
}

std::optional<OutlineElement> findElement(std::string_view treeText, const ElementQuery& query) {
    auto elements = outlineElements(treeText);
    const auto found = std::ranges::find_if(
        elements, [&query](const OutlineElement& element) { return matches(element, query); });
    if (found == elements.end())
        return std::nullopt;
    return std::move(*found);
}

std::optional<OutlineElement> elementNumbered(std::string_view treeText, std::int64_t index) {
    auto elements = outlineElements(treeText);
    const auto found = std::ranges::find(elements, index, &OutlineElement::index);
    if (found == elements.end())
        return std::nullopt;
    return std::move(*found);
}

// Returns nothing when there is no value segment, but an empty string when the segment is there
// and empty. "text field, Value: Hi, Placeholder: Name" gives "Hi".
std::optional<std::string> shownValue(const OutlineElement& element) {
    const std::string_view description = element.description;
    const auto marker = description.find(valueMarker);
    if (marker == std::string_view::npos)
        return std::nullopt;
    auto value = description.substr(marker + valueMarker.size());
    // A segment that is absent yields npos, which leaves the value whole, so each cut can be made
    // without a test.
    for (const auto segment : segmentsAfterValue)
        value = value.substr(0, value.find(segment));
    return std::string(value);
}

} // namespace orvik::demo
