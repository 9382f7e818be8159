#pragma once

#include "common/geometry.hpp"
#include "platform/image.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace orvik::app {

// The window a snapshot targets, with its image when one was captured.
struct WindowCapture {
    std::uint32_t windowId = 0;
    std::int64_t layer = 0;
    Rect bounds;
    std::optional<std::string> title;
    platform::ImageRef image;
    // "cgWindowList" or "screenCaptureKit" when there is an image.
    std::optional<std::string> engine;
};

} // namespace orvik::app
