#pragma once

#include <cstdint>
#include <string_view>

namespace orvik::lowlevel {

// Offsets into UTF-8 text counted in characters (code points) and in UTF-16
// code units. A maximal ill-formed subsequence counts as one character of one
// unit, the U+FFFD utf16FromUtf8 reads it as. Offsets outside the text are
// clamped to it.

// The UTF-16 offset of the character at `characterOffset`.
std::int64_t utf16OffsetOfCharacter(std::string_view text, std::int64_t characterOffset);

// Which character a UTF-16 offset between the two units of a surrogate pair names.
enum class InsideSurrogatePair {
    roundDown, // the character the pair encodes
    roundUp,   // the character after it
};

// The character offset of UTF-16 offset `utf16Offset`.
std::int64_t characterOffsetOfUtf16(std::string_view text, std::int64_t utf16Offset,
                                    InsideSurrogatePair rounding);

} // namespace orvik::lowlevel
