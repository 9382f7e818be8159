/*
 * Turns a direction and a number of pages into scroll instructions. One path picks an action name
 * and a repetition count; the other computes wheel lines, which wheelDeltas signs and places on an
 * axis. An empty result from pageActionRepetitions is the cue to take the wheel path.
 */
#include "core/actions/scroll_rules.hpp"

#include "common/ax_names.hpp"
#include "core/wire/bounded_integer.hpp"
#include "core/wire/provider_error.hpp"

#include <algorithm>
#include <cmath>

namespace orvik::core::ScrollRules {

std::string_view pageScrollAction(std::string_view direction) {
    if (direction == "up") {
        return ax_action::scrollUpByPage;
    }
    if (direction == "down") {
        return ax_action::scrollDownByPage;
    }
    if (direction == "left") {
        return ax_action::scrollLeftByPage;
    }
    return ax_action::scrollRightByPage;
}

std::int32_t wheelLines(double pages) {
    // The argument order of std::max matters for NaN: the comparison is false, so 1.0 comes back.
    // Half a page gives 6 lines; 0.01 gives round(0.12) = 0, raised to 1.
    const auto lines = boundedInteger<std::int32_t>(std::max(1.0, std::round(pages * 12)));
    if (!lines) {
        throw ProviderError::coded(ErrorCode::invalidArgument, "pages is out of range");
    }
    return *lines;
}

WheelDeltas wheelDeltas(std::string_view direction, std::int32_t lines) {
    if (direction == "up") {
        return {lines, 0};
    }
    if (direction == "down") {
        return {-lines, 0};
    }
    if (direction == "left") {
        return {0, lines};
    }
    return {0, -lines};
}

std::optional<std::int64_t> pageActionRepetitions(double pages,
                                                  const std::vector<std::string>& actions,
                                                  std::string_view pageAction) {
    const auto whole = wholeInteger<std::int64_t>(pages);
    if (!whole || std::ranges::find(actions, pageAction) == actions.end()) {
        return std::nullopt;
    }
    // Called only for its range check; the lines are dropped. 178956970 pages pass (2147483640
    // lines), one page more throws.
    wheelLines(pages);
    return std::max<std::int64_t>(1, *whole);
}

} // namespace orvik::core::ScrollRules
