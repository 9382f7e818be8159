/*
 * Checks which X keysym is chosen to type a character, and that a value outside Unicode gets none.
 */
#include "linux/input/typed_characters.hpp"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

namespace orvik::linux_desktop {
namespace {

TEST(KeysymForCharacterTest, UsesTheKeymapsKeysymsWithLineBreaksAsReturn) {
    struct Case {
        char32_t character;
        std::uint32_t keysym;
    };
    // The clef has no named keysym, so it takes the Unicode form, 0x1000000 plus its code point.
    for (const auto& [character, keysym] :
         {Case{U'a', XKB_KEY_a}, Case{U'<', XKB_KEY_less}, Case{U'\n', XKB_KEY_Return},
          Case{U'\r', XKB_KEY_Return}, Case{U'\t', XKB_KEY_Tab}, Case{U'ü', XKB_KEY_udiaeresis},
          Case{U'€', XKB_KEY_EuroSign}, Case{U'\U0001D11E', 0x1000000 + 0x1D11E}}) {
        EXPECT_EQ(keysymForCharacter(character), keysym) << std::uint32_t(character);
    }
    // One past the last code point, 0x10FFFF.
    EXPECT_EQ(keysymForCharacter(0x110000), std::nullopt);
}

} // namespace
} // namespace orvik::linux_desktop
