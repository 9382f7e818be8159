#pragma once

#include "platform/image.hpp"

#include <string>
#include <string_view>

namespace orvik::app {

// How a window image was captured; reported as the snapshot's screenshot engine.
inline constexpr std::string_view windowServerEngine = "cgWindowList";
inline constexpr std::string_view screenCaptureFrameworkEngine = "screenCaptureKit";

struct CapturedImage {
    platform::ImageRef image;
    std::string engine;
};

} // namespace orvik::app
