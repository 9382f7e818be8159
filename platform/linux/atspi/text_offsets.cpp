#include "linux/atspi/text_offsets.hpp"

#include "lowlevel/unicode/utf16_offsets.hpp"

#include <algorithm>
#include <limits>

namespace orvik::linux_desktop {

using lowlevel::InsideSurrogatePair;

platform::Range utf16Range(std::string_view text, std::int64_t startCharacter,
                           std::int64_t endCharacter) {
    const std::int64_t start =
        lowlevel::utf16OffsetOfCharacter(text, std::min(startCharacter, endCharacter));
    const std::int64_t end =
        lowlevel::utf16OffsetOfCharacter(text, std::max(startCharacter, endCharacter));
    return {start, end - start};
}

std::pair<std::int64_t, std::int64_t> characterSpan(std::string_view text, platform::Range range) {
    const std::int64_t start =
        lowlevel::characterOffsetOfUtf16(text, range.location, InsideSurrogatePair::roundDown);
    if (range.length <= 0) {
        return {start, start};
    }
    std::int64_t end = 0;
    if (__builtin_add_overflow(range.location, range.length, &end)) {
        end = std::numeric_limits<std::int64_t>::max();
    }
    return {start, lowlevel::characterOffsetOfUtf16(text, end, InsideSurrogatePair::roundUp)};
}

} // namespace orvik::linux_desktop
