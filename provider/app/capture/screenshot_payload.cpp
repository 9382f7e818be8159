#include "app/capture/screenshot_payload.hpp"

#include "app/capture/base64.hpp"

#include <algorithm>

namespace orvik::app {

ScreenshotPayload screenshotPayload(const BoundedPNG& png, double windowWidth) {
    return {base64Encoded(png.data), png.width, png.height, png.width / std::max(windowWidth, 1.0)};
}

} // namespace orvik::app
