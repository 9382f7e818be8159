#include "lowlevel/unicode/utf16.hpp"

#include <unicode/unistr.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace orvik::lowlevel {

namespace {

// ICU takes 32-bit lengths, so longer texts are converted in pieces of at
// most this many units, each cut where no character is split.
constexpr std::size_t longestPiece = std::size_t{1} << 30;

// The length of the next piece of `text`: at most longestPiece units, moved back
// while `continues(unit)` says the unit at the cut belongs to the character
// before it.
template <typename Unit, typename Continues>
std::size_t pieceLength(std::basic_string_view<Unit> text, Continues continues) {
    std::size_t size = std::min(text.size(), longestPiece);
    while (size > 0 && size < text.size() && continues(text[size])) {
        --size;
    }
    return size;
}

} // namespace

std::u16string utf16FromUtf8(std::string_view text) {
    std::u16string result;
    while (!text.empty()) {
        const std::size_t size = pieceLength(
            text, [](char unit) { return (static_cast<unsigned char>(unit) & 0xC0) == 0x80; });
        const auto piece = icu::UnicodeString::fromUTF8(
            icu::StringPiece(text.data(), static_cast<std::int32_t>(size)));
        result.append(piece.getBuffer(), static_cast<std::size_t>(piece.length()));
        text.remove_prefix(size);
    }
    return result;
}

std::string utf8FromUtf16(std::u16string_view text) {
    std::string result;
    while (!text.empty()) {
        const std::size_t size =
            pieceLength(text, [](char16_t unit) { return U16_IS_TRAIL(unit); });
        icu::UnicodeString(false, text.data(), static_cast<std::int32_t>(size))
            .toUTF8String(result);
        text.remove_prefix(size);
    }
    return result;
}

std::string utf16UnitsInHex(std::u16string_view text) {
    std::string result;
    for (const char16_t unit : text) {
        char code[8];
        std::snprintf(code, sizeof code, "%s%04X", result.empty() ? "" : " ",
                      static_cast<unsigned>(unit));
        result += code;
    }
    return result;
}

} // namespace orvik::lowlevel
