#pragma once

#include "platform/image.hpp"
#include "platform/screen_capture.hpp"

namespace orvik::imaging {

// Whether an image holds exactly width × height RGBA pixels, at least one.
bool isWellFormed(const platform::Image& image);

// The image redrawn at width × height with a bilinear filter (edges padded),
// premultiplied RGBA kept as it is; null when the image is malformed or a side is below 1.
platform::ImageRef scaledImage(const platform::Image& image, int width, int height);

// The size a single-window capture has under a configuration: the image's own
// size unless it scales to fit and both sides are set; then the configured
// size, or, preserving the aspect ratio, the largest size of the image's
// proportions within it (no side below 1).
struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};
PixelSize capturedSize(PixelSize image, const platform::StreamConfiguration& configuration);

// The image as a capture under that configuration hands it out: shared as it
// is when the size already fits, else redrawn.
platform::ImageRef imageForConfiguration(const platform::ImageRef& image,
                                         const platform::StreamConfiguration& configuration);

} // namespace orvik::imaging
