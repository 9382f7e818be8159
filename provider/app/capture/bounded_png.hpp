#pragma once

#include "platform/image.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvik::app {

// The largest PNG, in bytes, that a snapshot carries when shrinking allows.
inline constexpr std::size_t pngByteLimit = 900'000;

struct BoundedPNG {
    std::vector<std::uint8_t> data;
    int width = 0;
    int height = 0;
};

// Encodes images as PNG, as they are or redrawn at another size.
class PngEncoder {
  public:
    virtual ~PngEncoder() = default;
    // Nothing when the image cannot be encoded.
    virtual std::optional<std::vector<std::uint8_t>> encode(const platform::Image& image) = 0;
    // Draws the whole image into width x height pixels and encodes that;
    // nothing when drawing or encoding fails.
    virtual std::optional<std::vector<std::uint8_t>> encodeRedrawn(const platform::Image& image,
                                                                   int width, int height) = 0;
};

// The image as a PNG of at most pngByteLimit bytes where shrinking allows.
// An encoding over the limit is redrawn at factors starting at 1280 / the
// longer side (at most 1), then 0.85 times the last, while the factor is at
// least 0.25, each side the integer part of side x factor but at least 1. An
// image whose longer side exceeds 5120 pixels is never shrunk. When the limit
// is not reached, or a redraw fails, the last good encoding is the result.
// Nothing only when the first encoding fails.
std::optional<BoundedPNG> boundedPngData(const platform::Image& image, PngEncoder& encoder);

// The same with the real encoder (PixmanPngEncoder).
std::optional<BoundedPNG> boundedPngData(const platform::Image& image);

} // namespace orvik::app
