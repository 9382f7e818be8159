#include "lowlevel/unicode/surrogate_joiner.hpp"
#include "lowlevel/unicode/utf16.hpp"
#include "lowlevel/unicode/utf16_offsets.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace orvik::lowlevel {
namespace {

const std::string grin = "\xF0\x9F\x98\x80"; // U+1F600, a surrogate pair in UTF-16

struct FromUtf8Case {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Each maximal ill-formed subsequence becomes one U+FFFD; what is well formed
// around it is kept.
class FromUtf8 : public ::testing::TestWithParam<FromUtf8Case> {};

TEST_P(FromUtf8, ReadsIllFormedSequencesAsReplacementCharacters) {
    EXPECT_EQ(utf16FromUtf8(GetParam().utf8), GetParam().utf16);
    // The UTF-16 offset walk counts the same units.
    EXPECT_EQ(utf16OffsetOfCharacter(GetParam().utf8, std::numeric_limits<std::int64_t>::max()),
              static_cast<std::int64_t>(GetParam().utf16.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FromUtf8,
    ::testing::Values(FromUtf8Case{"Empty", "", u""},
                      FromUtf8Case{"WellFormed", "a\xC3\xA9" + grin, {u'a', 0xE9, 0xD83D, 0xDE00}},
                      FromUtf8Case{"StrayByte", "a\xFF", {u'a', 0xFFFD}},
                      FromUtf8Case{"LoneContinuationBytes", "\x80\x80z", {0xFFFD, 0xFFFD, u'z'}},
                      FromUtf8Case{"TruncatedSequenceIsOne", "\xE2\x82z", {0xFFFD, u'z'}},
                      FromUtf8Case{"TruncatedAtTheEnd", "z\xF0\x9F\x98", {u'z', 0xFFFD}},
                      FromUtf8Case{"OverlongEncoding", "\xC0\xAF", {0xFFFD, 0xFFFD}},
                      FromUtf8Case{"EncodedSurrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
                      FromUtf8Case{"BeyondTheLastCodePoint",
                                   "\xF4\x90\x80\x80",
                                   {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},
                      FromUtf8Case{"NulIsKept", std::string("a\0b", 3), {u'a', 0, u'b'}}),
    [](const auto& info) { return std::string(info.param.name); });

struct ToUtf8Case {
    const char* name;
    std::u16string utf16;
    std::string utf8;
};

class ToUtf8 : public ::testing::TestWithParam<ToUtf8Case> {};

TEST_P(ToUtf8, WritesUnpairedSurrogatesAsReplacementCharacters) {
    EXPECT_EQ(utf8FromUtf16(GetParam().utf16), GetParam().utf8);
}

const std::string replacement = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Cases, ToUtf8,
    ::testing::Values(ToUtf8Case{"Empty", u"", ""},
                      ToUtf8Case{"WellFormed", {u'a', 0xE9, 0xD83D, 0xDE00}, "a\xC3\xA9" + grin},
                      ToUtf8Case{"LeadBeforeAnotherUnit", {0xD83D, u'x'}, replacement + "x"},
                      ToUtf8Case{"LeadAtTheEnd", {u'x', 0xD83D}, "x" + replacement},
                      ToUtf8Case{"TrailWithoutLead", {0xDE00, u'x'}, replacement + "x"},
                      ToUtf8Case{"PairInReverse", {0xDE00, 0xD83D}, replacement + replacement},
                      ToUtf8Case{
                          "TwoLeadsThenATrail", {0xD83D, 0xD83D, 0xDE00}, replacement + grin}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16UnitsInHex, ShowsEveryUnitEvenALoneSurrogate) {
    EXPECT_EQ(utf16UnitsInHex(u""), "");
    EXPECT_EQ(utf16UnitsInHex(std::u16string{u'a', 0xD834, 0xDD1E, 0xD800}), "0061 D834 DD1E D800");
}

// "a", "ü" (2 bytes, 1 unit), "€" (3 bytes, 1 unit), "𝄞" (4 bytes, 2 units), "b".
const std::string mixed = "a\u00fc\u20ac\U0001D11Eb";

struct OffsetCase {
    const char* name;
    std::int64_t characters;
    std::int64_t units;
};

class OffsetConversion : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(OffsetConversion, GoesBothWays) {
    EXPECT_EQ(utf16OffsetOfCharacter(mixed, GetParam().characters), GetParam().units);
    for (const auto rounding : {InsideSurrogatePair::roundDown, InsideSurrogatePair::roundUp})
        EXPECT_EQ(characterOffsetOfUtf16(mixed, GetParam().units, rounding), GetParam().characters);
}

INSTANTIATE_TEST_SUITE_P(Cases, OffsetConversion,
                         ::testing::Values(OffsetCase{"Start", 0, 0},
                                           OffsetCase{"AfterTwoByteCharacter", 2, 2},
                                           OffsetCase{"BeforeSurrogatePair", 3, 3},
                                           OffsetCase{"AfterSurrogatePair", 4, 5},
                                           OffsetCase{"End", 5, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OffsetConversion, ClampsOffsetsOutsideTheText) {
    const auto down = InsideSurrogatePair::roundDown;
    EXPECT_EQ(utf16OffsetOfCharacter(mixed, 99), 6);
    EXPECT_EQ(utf16OffsetOfCharacter(mixed, -1), 0);
    EXPECT_EQ(characterOffsetOfUtf16(mixed, 99, down), 5);
    EXPECT_EQ(characterOffsetOfUtf16(mixed, -1, down), 0);
    EXPECT_EQ(utf16OffsetOfCharacter("", 3), 0);
}

TEST(OffsetConversion, AnOffsetInsideASurrogatePairRoundsAsAsked) {
    EXPECT_EQ(characterOffsetOfUtf16(mixed, 4, InsideSurrogatePair::roundDown), 3);
    EXPECT_EQ(characterOffsetOfUtf16(mixed, 4, InsideSurrogatePair::roundUp), 4);
}

TEST(OffsetConversion, AnIllFormedByteCountsAsOneCharacterOfOneUnit) {
    const std::string broken = "a\xff\xc3"
                               "b";
    EXPECT_EQ(utf16OffsetOfCharacter(broken, 3), 3);
    EXPECT_EQ(characterOffsetOfUtf16(broken, 4, InsideSurrogatePair::roundDown), 4);
}

// Text typed one UTF-16 unit per key event, as the provider sends it.
std::u32string joinUnitByUnit(std::u16string_view text) {
    SurrogateJoiner joiner;
    std::u32string joined;
    for (const char16_t unit : text) {
        joined += joiner.characters(std::u16string_view(&unit, 1));
    }
    return joined;
}

TEST(SurrogateJoinerTest, JoinsPairsSplitAcrossStringsAndDropsHalvesWithoutPartner) {
    EXPECT_EQ(joinUnitByUnit(u"a\U0001D11Eb"), U"a\U0001D11Eb");
    SurrogateJoiner joiner;
    EXPECT_EQ(joiner.characters(u"x\U0001D11E"), U"x\U0001D11E");
    // A lead left waiting, then something other than its trail: the lead is dropped.
    EXPECT_EQ(joiner.characters(std::u16string(1, char16_t(0xd834))), U"");
    EXPECT_EQ(joiner.characters(u"y"), U"y");
    // A trail with no lead before it.
    EXPECT_EQ(joiner.characters(std::u16string{char16_t(0xdd1e), u'z'}), U"z");
    // A lead after a held lead is held in its place.
    EXPECT_EQ(joiner.characters(std::u16string{char16_t(0xd834), char16_t(0xd834)}), U"");
    EXPECT_EQ(joiner.characters(std::u16string(1, char16_t(0xdd1e))), U"\U0001D11E");
}

} // namespace
} // namespace orvik::lowlevel
