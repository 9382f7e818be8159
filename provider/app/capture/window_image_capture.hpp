#pragma once

#include "app/capture/captured_image.hpp"
#include "common/geometry.hpp"
#include "platform/platform.hpp"

#include <chrono>
#include <cstdint>
#include <optional>

namespace orvik::app {

// The environment variable that selects the screen-capture framework when it
// is exactly "1"; read on every capture.
inline constexpr const char* screenCaptureFrameworkVariable = "ORVIK_COMPUTER_USE_SCK_SCREENSHOTS";
// How long a capture through the framework may take before the window
// server's image is used instead.
inline constexpr std::chrono::seconds screenCaptureTimeout{3};

// The image of one window: through the screen-capture framework first when
// the variable selects it (any failure or the timeout falls through), then
// the window server's own image. Never fails; no image is no result.
std::optional<CapturedImage> captureWindowImage(const platform::Platform& platform,
                                                std::uint32_t windowId, const Rect& bounds);

} // namespace orvik::app
