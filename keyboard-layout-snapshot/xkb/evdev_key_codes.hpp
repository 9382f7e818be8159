#pragma once

#include "layer/key_layout_data.hpp"

#include <cstdint>
#include <optional>

namespace orvik::keyboard {

// The Linux evdev code (KEY_*) of the physical key that has `keyCode` as its
// platform virtual key code; absent for a code this layer does not map.
std::optional<std::uint32_t> evdevCodeForVirtualKey(VirtualKeyCode keyCode);

// xkbcommon numbers keys as evdev code + 8 (the X11 keycode convention).
inline constexpr std::uint32_t evdevToXkbKeycodeOffset = 8;

} // namespace orvik::keyboard
