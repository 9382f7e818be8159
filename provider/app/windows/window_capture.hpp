#pragma once

#include "common/geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace orvik::app {

// The window a snapshot targets.
struct WindowCapture {
    std::uint32_t windowId = 0;
    std::int64_t layer = 0;
    Rect bounds;
    std::optional<std::string> title;
};

} // namespace orvik::app
