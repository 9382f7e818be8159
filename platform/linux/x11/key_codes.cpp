#include "linux/x11/key_codes.hpp"

#include "common/virtual_key_evdev.hpp"
#include "platform/events.hpp"

#include <array>
#include <utility>

namespace orvik::linux_desktop {

namespace {

constexpr std::uint16_t commandKey = 55;

constexpr std::uint32_t xKeycode(std::uint32_t evdevCode) {
    return evdevCode + virtual_key::evdevToXKeycodeOffset;
}

constexpr std::array<std::pair<ModifierKey, std::uint32_t>, 3> modifierKeycodes{{
    {leftShift, xKeycode(KEY_LEFTSHIFT)},
    {leftControl, xKeycode(KEY_LEFTCTRL)},
    {leftAlt, xKeycode(KEY_LEFTALT)},
}};

} // namespace

std::optional<std::uint32_t> xKeycodeForVirtualKey(std::uint16_t virtualKeyCode) {
    if (virtualKeyCode == commandKey) {
        return xKeycode(KEY_LEFTCTRL);
    }
    const auto evdevCode = virtual_key::evdevCode(virtualKeyCode);
    return evdevCode ? std::optional(xKeycode(*evdevCode)) : std::nullopt;
}

std::optional<ModifierKey> modifierKeyOf(std::uint32_t xKeycode) {
    for (const auto& [key, keycode] : modifierKeycodes) {
        if (keycode == xKeycode) {
            return key;
        }
    }
    return std::nullopt;
}

ModifierKeys modifierKeysForFlags(std::uint64_t flags) {
    ModifierKeys keys = 0;
    if (flags & platform::event_flag::shift) {
        keys |= leftShift;
    }
    if (flags & (platform::event_flag::control | platform::event_flag::command)) {
        keys |= leftControl;
    }
    if (flags & platform::event_flag::option) {
        keys |= leftAlt;
    }
    return keys;
}

std::vector<KeyTransition> modifierTransitions(ModifierKeys held, ModifierKeys wanted) {
    std::vector<KeyTransition> transitions;
    for (const bool press : {false, true}) {
        for (const auto& [key, keycode] : modifierKeycodes) {
            const bool isHeld = held & key;
            const bool isWanted = wanted & key;
            if (isHeld != isWanted && isWanted == press) {
                transitions.push_back({keycode, press});
            }
        }
    }
    return transitions;
}

} // namespace orvik::linux_desktop
