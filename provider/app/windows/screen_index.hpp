#pragma once

#include "common/geometry.hpp"
#include "platform/screens.hpp"

#include <cstdint>
#include <optional>

namespace orvik::app {

// The position in the screen list of the first screen whose frame intersects
// the rectangle; both are compared exactly as reported.
std::optional<std::int64_t> screenIndex(platform::Screens& screens, const Rect& rect);

} // namespace orvik::app
