#pragma once

#include "platform/events.hpp"

#include <optional>
#include <vector>

namespace orvik::linux_desktop {

// The X button a mouse event presses or releases: left 1, right 3, other 2;
// nothing for motion.
struct ButtonTransition {
    unsigned button = 0;
    bool press = false;
    bool operator==(const ButtonTransition&) const = default;
};
std::optional<ButtonTransition> buttonTransition(platform::MouseEventType type);

// Wheel buttons: 4 up, 5 down, 6 left, 7 right.
struct WheelClicks {
    unsigned button = 0;
    unsigned count = 0;
    bool operator==(const WheelClicks&) const = default;
};

// One wheel click stands for three lines (a GTK wheel step scrolls about as
// far as three lines of text), or for 38 pixels in pixel units. A non-zero
// delta is at least one click. Positive deltas scroll up (wheel 1) and left
// (wheel 2); vertical clicks come first.
std::vector<WheelClicks> wheelClicks(platform::ScrollUnit unit, std::int32_t vertical,
                                     std::int32_t horizontal);

} // namespace orvik::linux_desktop
