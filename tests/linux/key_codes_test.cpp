/*
 * Checks the tables and set arithmetic that turn Mac-style virtual keys and event flags into X
 * keycodes and modifier changes. A table of cases drives the key lookup, and plain tests cover
 * unmapped keys and modifiers. Modifier sets are bit masks: flags become a mask, and two masks
 * become an ordered list of key presses and releases.
 */
#include "linux/x11/key_codes.hpp"
#include "platform/events.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

using ::testing::ElementsAre;

struct KeyCase {
    // Becomes the test's name suffix, so it must be unique and hold only letters, digits or
    // underscores.
    const char* name;
    std::uint16_t virtualKey;
    std::uint32_t xKeycode;
};

class VirtualKeyToXKeycode : public ::testing::TestWithParam<KeyCase> {};

// X keycodes as the evdev keymap of an X server numbers them (xmodmap -pk).
TEST_P(VirtualKeyToXKeycode, FollowsThePhysicalKey) {
    // The lookup returns an optional; comparing it whole makes a missing mapping fail the test
    // without unwrapping an empty value.
    EXPECT_EQ(xKeycodeForVirtualKey(GetParam().virtualKey), GetParam().xKeycode);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VirtualKeyToXKeycode,
    ::testing::Values(KeyCase{"A", 0, 38}, KeyCase{"IsoSection", 10, 94}, KeyCase{"Grave", 50, 49},
                      KeyCase{"Return", 36, 36}, KeyCase{"Tab", 48, 23}, KeyCase{"Space", 49, 65},
                      KeyCase{"Delete", 51, 22}, KeyCase{"Escape", 53, 9},
                      KeyCase{"CommandIsControl", 55, 37}, KeyCase{"Shift", 56, 50},
                      KeyCase{"Option", 58, 64}, KeyCase{"Control", 59, 37},
                      KeyCase{"HelpIsInsert", 114, 118}, KeyCase{"Home", 115, 110},
                      KeyCase{"PageUp", 116, 112}, KeyCase{"ForwardDelete", 117, 119},
                      KeyCase{"End", 119, 115}, KeyCase{"PageDown", 121, 117},
                      KeyCase{"Left", 123, 113}, KeyCase{"Right", 124, 114},
                      KeyCase{"Down", 125, 116}, KeyCase{"Up", 126, 111}),
    [](const auto& info) { return std::string(info.param.name); });

// 52 and 122 sit in gaps between mapped neighbours (51 and 53, 121 and 123), and 0xffff is the
// largest 16-bit key.
TEST(VirtualKeyToXKeycode, UnknownKeysHaveNone) {
    EXPECT_EQ(xKeycodeForVirtualKey(52), std::nullopt);
    EXPECT_EQ(xKeycodeForVirtualKey(122), std::nullopt);
    EXPECT_EQ(xKeycodeForVirtualKey(0xffff), std::nullopt);
}

TEST(ModifierKeys, CommandAndControlBothHoldControl) {
    using namespace platform::event_flag;
    EXPECT_EQ(modifierKeysForFlags(0), 0);
    EXPECT_EQ(modifierKeysForFlags(command), leftControl);
    EXPECT_EQ(modifierKeysForFlags(command | control), leftControl);
    EXPECT_EQ(modifierKeysForFlags(shift | option), leftShift | leftAlt);
    EXPECT_EQ(modifierKeysForFlags(0x10000 | 0x800000), 0); // caps lock, function: not held
}

TEST(ModifierTransitions, ReleaseWhatIsNotWantedThenPressWhatIsMissing) {
    // Held first, wanted second: Shift (50) goes up before Control (37) goes down, and Alt, in
    // both masks, yields no transition.
    EXPECT_THAT(modifierTransitions(leftShift | leftAlt, leftControl | leftAlt),
                ElementsAre(KeyTransition{50, false}, KeyTransition{37, true}));
    // Presses come in the order Shift, Control, Alt, not by keycode; ElementsAre fails on any
    // other order.
    EXPECT_THAT(
        modifierTransitions(0, leftShift | leftControl | leftAlt),
        ElementsAre(KeyTransition{50, true}, KeyTransition{37, true}, KeyTransition{64, true}));
    EXPECT_THAT(modifierTransitions(leftControl, leftControl), ElementsAre());
}

} // namespace
} // namespace orvik::linux_desktop
