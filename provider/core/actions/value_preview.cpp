/*
 * Shortens an element's value for display, or shows a fixed mark for a secure field, in which case
 * textPreview is not run at all.
 */
#include "core/actions/value_preview.hpp"

#include "core/text/unicode_text.hpp"

#include <algorithm>

namespace orvik::core {

std::string textPreview(std::string_view value) {
    constexpr std::size_t maxCharacters = 120;
    std::string preview(value);
    std::ranges::replace(preview, '\n', ' ');
    std::ranges::replace(preview, '\r', ' ');
    const auto characters = graphemeClusters(preview);
    if (characters.size() <= maxCharacters) {
        return preview;
    }
    const std::string_view last = characters[maxCharacters - 1];
    // The clusters are views into preview, so this difference is a byte offset, and preview must
    // stay unchanged between the split and this line.
    const auto kept = static_cast<std::size_t>(last.data() + last.size() - preview.data());
    return preview.substr(0, kept) + "...";
}

std::string shownPreview(std::string_view value, bool secureText) {
    return secureText ? std::string(redactionMark) : textPreview(value);
}

} // namespace orvik::core
