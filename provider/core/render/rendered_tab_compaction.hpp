#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::core {

// The element index an outline line starts with, after `indentLength`
// characters of indentation: the leading decimal digits. Absent when there
// are none or the number does not fit 64 bits.
std::optional<std::int64_t> renderedElementIndex(std::string_view line, std::size_t indentLength);

// Shortens a browser tab strip whose tabs were already rendered as lines:
// among lines[startLine...], the tab lines indented by exactly `depth` tabs.
// With at least ten of them and at least one selected ("(selected" or
// "Value: 1" in the line), every unselected tab line is removed (the lines
// below it stay) and a note "... <n> inactive browser tabs omitted" takes the
// place of the first tab line. Answers the element indexes of the removed
// lines; nothing changes (and nothing is answered) otherwise.
std::vector<std::int64_t> compactRenderedTabLines(std::vector<std::string>& lines,
                                                  std::size_t startLine, std::size_t depth);

// The note that stands for omitted tabs, with its indentation.
std::string omittedTabsNote(std::size_t depth, std::int64_t count);

} // namespace orvik::core
