#include "linux/input/typed_characters.hpp"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace orvik::linux_desktop {
namespace {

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
}

TEST(KeysymForCharacterTest, UsesTheKeymapsKeysymsWithLineBreaksAsReturn) {
    struct Case {
        char32_t character;
        std::uint32_t keysym;
    };
    for (const auto& [character, keysym] :
         {Case{U'a', XKB_KEY_a}, Case{U'<', XKB_KEY_less}, Case{U'\n', XKB_KEY_Return},
          Case{U'\r', XKB_KEY_Return}, Case{U'\t', XKB_KEY_Tab}, Case{U'ü', XKB_KEY_udiaeresis},
          Case{U'€', XKB_KEY_EuroSign}, Case{U'\U0001D11E', 0x1000000 + 0x1D11E}}) {
        EXPECT_EQ(keysymForCharacter(character), keysym) << std::uint32_t(character);
    }
    EXPECT_EQ(keysymForCharacter(0x110000), std::nullopt);
}

} // namespace
} // namespace orvik::linux_desktop
