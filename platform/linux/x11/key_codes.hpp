#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace orvik::linux_desktop {

// The X keycode for a virtual key code (evdev code + 8). The command keys come
// out as Control: Linux applications put on Control the shortcuts (copy, paste,
// select all) the platform puts on Command; the Super key cannot be pressed.
std::optional<std::uint32_t> xKeycodeForVirtualKey(std::uint16_t virtualKeyCode);

// The modifier keys that can be held, one bit each.
enum ModifierKey : std::uint8_t {
    leftShift = 1,
    leftControl = 2,
    leftAlt = 4,
};
using ModifierKeys = std::uint8_t;

// The modifier key an X keycode is, if it is one of them.
std::optional<ModifierKey> modifierKeyOf(std::uint32_t xKeycode);

// The modifier keys an event's flags ask to be held (command and control both hold Control).
ModifierKeys modifierKeysForFlags(std::uint64_t flags);

struct KeyTransition {
    std::uint32_t xKeycode = 0;
    bool press = false;
    bool operator==(const KeyTransition&) const = default;
};

// The presses and releases that take the held modifier keys from `held` to
// `wanted`: releases first, then presses, each in the order shift, control, alt.
std::vector<KeyTransition> modifierTransitions(ModifierKeys held, ModifierKeys wanted);

} // namespace orvik::linux_desktop
