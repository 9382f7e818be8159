#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::core {

// How a scroll by pages becomes either repetitions of an element's page-scroll
// action or one synthetic scroll-wheel event of whole lines.
namespace ScrollRules {

// The page-scroll action for a valid direction, e.g. ax_action::scrollUpByPage for "up".
std::string_view pageScrollAction(std::string_view direction);

// Wheel lines for a number of pages: 12 a page, rounded half away from zero,
// at least 1. More than a signed 32-bit count: "invalid_argument", "pages is
// out of range".
std::int32_t wheelLines(double pages);

struct WheelDeltas {
    std::int32_t vertical = 0;
    std::int32_t horizontal = 0;
    bool operator==(const WheelDeltas&) const = default;
};

// "up" and "left" scroll by positive lines, "down" and "right" by negative
// ones, each on its own axis.
WheelDeltas wheelDeltas(std::string_view direction, std::int32_t lines);

// How often to perform the page action: a whole number of pages when the
// element offers the action (exact name); nothing when the scroll must go
// through the wheel instead. The count is bounded like the wheel's lines
// ("pages is out of range"), so neither path takes unbounded work.
std::optional<std::int64_t> pageActionRepetitions(double pages,
                                                  const std::vector<std::string>& actions,
                                                  std::string_view pageAction);

} // namespace ScrollRules

} // namespace orvik::core
