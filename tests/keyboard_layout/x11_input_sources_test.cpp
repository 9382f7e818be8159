// The X11 input sources against a private Xvfb server whose keymap the tests set.

#include "keyboard_layout/key_characters_printer.hpp"
#include "snapshot/read_stable_snapshot.hpp"
#include "snapshot/translated_character.hpp"
#include "support/xvfb_server.hpp"
#include "xkb/x11_input_sources.hpp"

#include <gtest/gtest.h>

namespace orvik::keyboard {
namespace {

constexpr VirtualKeyCode keyZ = 6;

std::optional<std::string> unshiftedZ(const InputSource& source) {
    return translatedCharacter(*source.unicodeKeyLayoutData(), 0, keyZ, modifier_keys::none);
}

TEST(X11InputSources, ReadsTheServersLayoutAndNoticesASwitch) {
    const orvik::testing::XvfbServer server;
    server.setLayout("us");
    const auto sources = X11InputSources::connect(server.display().c_str());
    ASSERT_NE(sources, nullptr);

    const auto snapshot = readStableSnapshot(*sources);
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_EQ(snapshot->inputSourceId, "xkb:English (US)");
    EXPECT_EQ(snapshot->layoutSourceId, "xkb:English (US)");
    EXPECT_EQ(snapshot->keyCharacters.at("Quote"), (KeyCharacters{"'", "\""}));

    const auto beforeSwitch = sources->currentKeyboardLayoutInputSource();
    server.setLayout("de", "nodeadkeys");
    const auto afterSwitch = sources->currentKeyboardLayoutInputSource();

    ASSERT_NE(afterSwitch, nullptr);
    EXPECT_EQ(afterSwitch->identifier(), "xkb:German (no dead keys)");
    EXPECT_EQ(sources->currentKeyboardInputSource()->identifier(), "xkb:German (no dead keys)");
    EXPECT_EQ(unshiftedZ(*afterSwitch), "y");
    // A source read before the switch keeps translating with the keymap it was read from.
    EXPECT_EQ(unshiftedZ(*beforeSwitch), "z");
}

TEST(X11InputSources, NoServerGivesNoSources) {
    EXPECT_EQ(X11InputSources::connect("unix:/nonexistent/X11-socket:0"), nullptr);
}

} // namespace
} // namespace orvik::keyboard
