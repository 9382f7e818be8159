/*
 * Checks the conversion between character offsets and UTF-16 ranges, which part ways after a
 * character outside the BMP.
 */
#include "linux/atspi/text_offsets.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <utility>

namespace orvik::linux_desktop {
namespace {

// "a", "ü" (2 bytes, 1 unit), "€" (3 bytes, 1 unit), "𝄞" (4 bytes, 2 units), "b".
const std::string mixed = "a\u00fc\u20ac\U0001D11Eb";

TEST(RangeConversion, CharacterSpanToUtf16Range) {
    // Characters 3 and 4 follow three units and take 2 + 1 units; reversed ends give the same
    // range.
    EXPECT_EQ(utf16Range(mixed, 3, 5), (platform::Range{3, 3}));
    EXPECT_EQ(utf16Range(mixed, 5, 3), (platform::Range{3, 3}));
    EXPECT_EQ(utf16Range(mixed, 0, 0), (platform::Range{0, 0}));
}

TEST(RangeConversion, Utf16RangeCoversEveryCharacterItTouches) {
    using Span = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(characterSpan(mixed, {3, 2}), (Span{3, 4}));
    EXPECT_EQ(characterSpan(mixed, {3, 1}), (Span{3, 4}));
    // An empty range inside the surrogate pair moves back to the character's start.
    EXPECT_EQ(characterSpan(mixed, {4, 0}), (Span{3, 3}));
    EXPECT_EQ(characterSpan(mixed, {2, -5}), (Span{2, 2}));
    // Location plus length would overflow, so the end must be clamped to the 5 characters.
    EXPECT_EQ(characterSpan(mixed, {1, std::numeric_limits<long long>::max()}), (Span{1, 5}));
}

} // namespace
} // namespace orvik::linux_desktop
