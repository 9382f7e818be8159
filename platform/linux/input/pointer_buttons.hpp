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

// One wheel click stands for three lines, or 54 pixels in pixel units: in a
// GTK 3 text view 425 pixels high, with lines of 18 pixels, one click scrolled
// 56.5 pixels (GTK scrolls the view's height to the power 2/3 per click). A
// non-zero delta is at least one click. Positive deltas scroll up (wheel 1) and
// left (wheel 2); vertical clicks come first.
// The lines a wheel delta stands for: pixel deltas at the pixels one line
// of clicks stands for above.
double wheelLines(platform::ScrollUnit unit, std::int32_t delta);

std::vector<WheelClicks> wheelClicks(platform::ScrollUnit unit, std::int32_t vertical,
                                     std::int32_t horizontal);

} // namespace orvik::linux_desktop
