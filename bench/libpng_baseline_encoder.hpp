#pragma once

#include "app/capture/bounded_png.hpp"

namespace orvik::bench {

// The screenshot encoder the provider had before its own PNG writer, kept
// as the baseline of bounded_png_bench: libpng with the Sub filter at zlib
// level 3, RGB when opaque, otherwise RGBA with the alpha divided out, fed
// row by row; redraws with pixman as the provider does.
class LibpngBaselineEncoder final : public app::PngEncoder {
  public:
    std::optional<std::vector<std::uint8_t>> encode(const platform::Image& image) override;
    std::optional<std::vector<std::uint8_t>> encodeRedrawn(const platform::Image& image, int width,
                                                           int height) override;
};

} // namespace orvik::bench
