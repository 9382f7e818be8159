/*
 * Keeps a PNG within a byte limit by encoding the image as it is and, when that is too large,
 * redrawing it at ever smaller scales. Each redraw starts from the original image, so scaling
 * losses do not add up. The encoder is passed in, and the shorter overload supplies the pixman
 * one.
 */
#include "app/capture/bounded_png.hpp"

#include "app/capture/pixman_png_encoder.hpp"

#include <algorithm>

namespace orvik::app {

namespace {

constexpr double startingLongestSide = 1280;
constexpr double smallestFactor = 0.25;
constexpr double shrinkPerPass = 0.85;

int scaledSide(int side, double factor) {
    // A side of 2 at factor 0.25 would truncate to 0, hence the minimum of 1.
    return std::max(1, static_cast<int>(side * factor));
}

} // namespace

std::optional<BoundedPNG> boundedPngData(const platform::Image& image, PngEncoder& encoder) {
    auto first = encoder.encode(image);
    if (!first)
        return std::nullopt;
    BoundedPNG result{std::move(*first), image.width, image.height};
    if (result.data.size() <= pngByteLimit)
        return result;
    // Even a factor of 1 redraws once: a large PNG of a small image may come
    // out smaller when written again.
    double factor = std::min(startingLongestSide / std::max(image.width, image.height), 1.0);
    // For 2560 x 1600 the factor starts at 0.5 and falls to about 0.26 in the fifth pass, the last
    // one allowed.
    while (factor >= smallestFactor) {
        const int width = scaledSide(image.width, factor);
        const int height = scaledSide(image.height, factor);
        auto redrawn = encoder.encodeRedrawn(image, width, height);
        if (!redrawn)
            return result;
        result = {std::move(*redrawn), width, height};
        if (result.data.size() <= pngByteLimit)
            return result;
        factor *= shrinkPerPass;
    }
    return result;
}

std::optional<BoundedPNG> boundedPngData(const platform::Image& image) {
    PixmanPngEncoder encoder;
    return boundedPngData(image, encoder);
}

} // namespace orvik::app
