/*
 * Translates mouse events into X button numbers, and wheel deltas into either whole button clicks
 * or fractional lines. Both wheel conversions share the two constants below, so changing one of
 * them shifts clicks and lines together. Clicks carry direction in the button number, lines carry
 * it in the sign.
 */
#include "linux/input/pointer_buttons.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace orvik::linux_desktop {

namespace {

constexpr double linesPerClick = 3;
constexpr double pixelsPerClick = 54;

unsigned clicksFor(platform::ScrollUnit unit, std::int32_t delta) {
    const double perClick = unit == platform::ScrollUnit::line ? linesPerClick : pixelsPerClick;
    // Widened before taking the absolute value, because that of the smallest int32 does not fit in
    // an int32.
    const double magnitude = std::abs(double(delta));
    // Only zero gives no click: 10 pixels round to 0 and are raised to 1, while 81 pixels are 1.5
    // clicks and round to 2.
    return magnitude == 0 ? 0 : unsigned(std::max(1.0, std::round(magnitude / perClick)));
}

} // namespace

std::optional<ButtonTransition> buttonTransition(platform::MouseEventType type) {
    using Type = platform::MouseEventType;
    switch (type) {
    case Type::leftMouseDown:
        return ButtonTransition{1, true};
    case Type::leftMouseUp:
        return ButtonTransition{1, false};
    case Type::rightMouseDown:
        return ButtonTransition{3, true};
    case Type::rightMouseUp:
        return ButtonTransition{3, false};
    case Type::otherMouseDown:
        return ButtonTransition{2, true};
    case Type::otherMouseUp:
        return ButtonTransition{2, false};
    case Type::mouseMoved:
    case Type::leftMouseDragged:
        break;
    }
    return std::nullopt;
}

double wheelLines(platform::ScrollUnit unit, std::int32_t delta) {
    // Nothing is rounded here: 27 pixels are 1.5 lines.
    return unit == platform::ScrollUnit::line ? double(delta)
                                              : double(delta) * linesPerClick / pixelsPerClick;
}

std::vector<WheelClicks> wheelClicks(platform::ScrollUnit unit, std::int32_t vertical,
                                     std::int32_t horizontal) {
    std::vector<WheelClicks> clicks;
    if (const unsigned count = clicksFor(unit, vertical)) {
        clicks.push_back({vertical > 0 ? 4u : 5u, count});
    }
    if (const unsigned count = clicksFor(unit, horizontal)) {
        clicks.push_back({horizontal > 0 ? 6u : 7u, count});
    }
    return clicks;
}

} // namespace orvik::linux_desktop
