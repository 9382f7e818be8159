#pragma once

#include "app/capture/bounded_png.hpp"

namespace orvik::app {

// Encodes with writePng (the Up filter, ISA-L's igzip) and redraws with
// pixman's bilinear filter (edges padded), in 8-bit RGBA with premultiplied
// alpha last.
class PixmanPngEncoder final : public PngEncoder {
  public:
    std::optional<std::vector<std::uint8_t>> encode(const platform::Image& image) override;
    std::optional<std::vector<std::uint8_t>> encodeRedrawn(const platform::Image& image, int width,
                                                           int height) override;
};

} // namespace orvik::app
