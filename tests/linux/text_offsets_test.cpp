#include "linux/atspi/text_offsets.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace orvik::linux_desktop {
namespace {

// "a", "ü" (2 bytes, 1 unit), "€" (3 bytes, 1 unit), "𝄞" (4 bytes, 2 units), "b".
const std::string mixed = "a\u00fc\u20ac\U0001D11Eb";

struct OffsetCase {
    const char* name;
    std::int64_t characters;
    std::int64_t units;
};

class OffsetConversion : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetConversion, GoesBothWays) {
    EXPECT_EQ(utf16Offset(mixed, GetParam().characters), GetParam().units);
    EXPECT_EQ(characterOffset(mixed, GetParam().units), GetParam().characters);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffsetConversion,
                         ::testing::Values(OffsetCase{"Start", 0, 0},
                                           OffsetCase{"AfterTwoByteCharacter", 2, 2},
                                           OffsetCase{"BeforeSurrogatePair", 3, 3},
                                           OffsetCase{"AfterSurrogatePair", 4, 5},
                                           OffsetCase{"End", 5, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OffsetConversion, ClampsOffsetsOutsideTheText) {
    EXPECT_EQ(utf16Offset(mixed, 99), 6);
    EXPECT_EQ(utf16Offset(mixed, -1), 0);
    EXPECT_EQ(characterOffset(mixed, 99), 5);
    EXPECT_EQ(characterOffset(mixed, -1), 0);
    EXPECT_EQ(utf16Offset("", 3), 0);
}

TEST(OffsetConversion, AnOffsetInsideASurrogatePairNamesItsCharacter) {
    EXPECT_EQ(characterOffset(mixed, 4), 3);
}

TEST(OffsetConversion, AnIllFormedByteCountsAsOneCharacterOfOneUnit) {
    const std::string broken = "a\xff\xc3"
                               "b";
    EXPECT_EQ(utf16Offset(broken, 3), 3);
    EXPECT_EQ(characterOffset(broken, 4), 4);
}

TEST(RangeConversion, CharacterSpanToUtf16Range) {
    EXPECT_EQ(utf16Range(mixed, 3, 5), (platform::Range{3, 3}));
    EXPECT_EQ(utf16Range(mixed, 5, 3), (platform::Range{3, 3}));
    EXPECT_EQ(utf16Range(mixed, 0, 0), (platform::Range{0, 0}));
}

TEST(RangeConversion, Utf16RangeCoversEveryCharacterItTouches) {
    using Span = std::pair<std::int64_t, std::int64_t>;
    EXPECT_EQ(characterSpan(mixed, {3, 2}), (Span{3, 4}));
    EXPECT_EQ(characterSpan(mixed, {3, 1}), (Span{3, 4}));
    EXPECT_EQ(characterSpan(mixed, {4, 0}), (Span{3, 3}));
    EXPECT_EQ(characterSpan(mixed, {2, -5}), (Span{2, 2}));
    EXPECT_EQ(characterSpan(mixed, {1, std::numeric_limits<long long>::max()}), (Span{1, 5}));
}

} // namespace
} // namespace orvik::linux_desktop
