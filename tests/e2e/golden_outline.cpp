/*
 * Makes outlines of different runs comparable by text replacement, the masks first and the memory
 * figures last.
 */
#include "e2e/golden_outline.hpp"

#include <array>
#include <string_view>

namespace orvik::e2e {
namespace {

void replaceAll(std::string& text, const std::string& value, const std::string& placeholder) {
    // An empty value matches at every position, so the loop would insert placeholders without end.
    if (value.empty())
        return;
    // The search goes on behind the placeholder, so one that contains the value is not replaced
    // again.
    for (auto at = text.find(value); at != std::string::npos;
         at = text.find(value, at + placeholder.size()))
        text.replace(at, value.size(), placeholder);
}

// Chromium's figure ends in its unit: "kB", "MB" or "GB".
void eraseMemoryFigures(std::string& text) {
    constexpr std::array<std::string_view, 2> figures{" - Memory usage - ",
                                                      " - High memory usage - "};
    for (const auto figure : figures) {
        for (auto at = text.find(figure); at != std::string::npos; at = text.find(figure, at)) {
            // From "Tab - Memory usage - 54.7 MB, x" the cut takes the space after Tab up to the B
            // and leaves "Tab, x".
            const auto unit = text.find('B', at + figure.size());
            const auto lineEnd = text.find('\n', at);
            if (unit == std::string::npos || unit > lineEnd)
                break;
            text.erase(at, unit + 1 - at);
        }
    }
}

} // namespace

std::string maskedOutline(std::string treeText, const std::vector<OutlineMask>& masks) {
    for (const auto& [value, placeholder] : masks)
        replaceAll(treeText, value, placeholder);
    eraseMemoryFigures(treeText);
    return treeText;
}

} // namespace orvik::e2e
