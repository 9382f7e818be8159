#pragma once

#include "app/capture/blocking_async.hpp"
#include "common/geometry.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <memory>

namespace orvik::app {

// Captures one window through the asynchronous screen-capture framework and
// completes `box` once: with the image, with no image when the framework does
// not offer the window, or with an error (including a completion that carries
// neither a value nor an error). The output is sized to the bounds at the
// backing scale of the first screen they intersect, else of the main screen,
// else 2.
void captureWithScreenCaptureFramework(const platform::Platform& platform, std::uint32_t windowId,
                                       const Rect& bounds,
                                       const std::shared_ptr<AsyncBox<platform::ImageRef>>& box);

} // namespace orvik::app
