#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvik::app {

// Pixels to encode: 8-bit RGBA with premultiplied alpha last, rows top to
// bottom, `stride` bytes apart.
struct PixelRows {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// One row of premultiplied RGBA pixels in straight colour, as PNG stores
// it: each colour divided by the alpha, rounded, and 0 where the alpha is.
void unpremultiplyRow(const std::uint8_t* in, std::uint8_t* out, int width);

// The rows of a PNG image as its compressed data holds them: each row one
// byte naming its filter, then the row's samples filtered. RGB when every
// pixel is opaque, otherwise RGBA with the alpha divided back out (PNG
// stores straight colour). Every row uses the Up filter (each byte minus
// the byte above it), made in the same pass that converts the pixels.
class PngScanlines {
  public:
    // `rows` must be well formed: pixels, both sides at least 1, a stride of
    // at least four bytes a pixel.
    explicit PngScanlines(const PixelRows& rows);

    bool opaque() const { return opaque_; }
    std::size_t scanlineBytes() const { return scanlineBytes_; }
    bool done() const { return next_ == rows_.height; }

    // Writes the next rows' scanlines into `out`, as many whole ones as
    // `capacity` bytes hold (at least one, so `capacity` must hold one);
    // answers the bytes written.
    std::size_t write(std::uint8_t* out, std::size_t capacity);

  private:
    void writeOpaque(const std::uint8_t* row, const std::uint8_t* above, std::uint8_t* out) const;
    void writeTranslucent(const std::uint8_t* row, std::uint8_t* out);

    PixelRows rows_;
    bool opaque_;
    std::size_t scanlineBytes_;
    int next_ = 0;
    // The straight colour of the row above and of the current row; only
    // translucent images need them.
    std::vector<std::uint8_t> above_;
    std::vector<std::uint8_t> current_;
};

} // namespace orvik::app
