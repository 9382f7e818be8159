/*
 * Converts premultiplied RGBA rows into the filtered bytes that a PNG compresses, a batch of rows
 * per call. The constructor scans the pixels once to choose RGB or RGBA, which fixes the scanline
 * length for all later writes. The writing then moves down the image, with next_ marking where the
 * following call resumes. The pixels are referenced, not copied, so they must outlive the object
 * and stay unchanged.
 */
#include "app/capture/png_scanlines.hpp"

#include <algorithm>
#include <cassert>
#include <utility>

namespace orvik::app {

namespace {

// The filter type byte PNG gives the Up filter.
constexpr std::uint8_t upFilter = 2;

bool isOpaque(const PixelRows& rows) {
    for (int y = 0; y < rows.height; ++y) {
        const std::uint8_t* row = rows.pixels + static_cast<std::size_t>(y) * rows.stride;
        for (int x = 0; x < rows.width; ++x)
            if (row[x * 4 + 3] != 255)
                return false;
    }
    return true;
}

} // namespace

void unpremultiplyRow(const std::uint8_t* in, std::uint8_t* out, int width) {
    for (int x = 0; x < width; ++x, in += 4, out += 4) {
        const unsigned alpha = in[3];
        // Adding half the alpha rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128
        // = 128. The cap covers a colour larger than its alpha, and the zero case avoids dividing
        // by zero.
        for (int c = 0; c < 3; ++c)
            out[c] =
                alpha == 0
                    ? 0
                    : static_cast<std::uint8_t>(std::min(255U, (in[c] * 255U + alpha / 2) / alpha));
        out[3] = static_cast<std::uint8_t>(alpha);
    }
}

PngScanlines::PngScanlines(const PixelRows& rows)
    : rows_(rows), opaque_(isOpaque(rows)),
      scanlineBytes_(1 + static_cast<std::size_t>(rows.width) * (opaque_ ? 3 : 4)) {
    if (!opaque_) {
        // The row above the first is all zeros, as PNG defines it.
        above_.assign(scanlineBytes_ - 1, 0);
        current_.resize(scanlineBytes_ - 1);
    }
}

std::size_t PngScanlines::write(std::uint8_t* out, std::size_t capacity) {
    assert(capacity >= scanlineBytes_);
    // With opaque rows 100 pixels wide, a scanline is 301 bytes, so a capacity of 1000 takes 3
    // rows and 903 bytes are reported.
    const auto count =
        std::min(static_cast<std::size_t>(rows_.height - next_), capacity / scanlineBytes_);
    for (std::size_t i = 0; i < count; ++i, ++next_, out += scanlineBytes_) {
        const std::uint8_t* row = rows_.pixels + static_cast<std::size_t>(next_) * rows_.stride;
        out[0] = upFilter;
        // The opaque path finds the row above in the source pixels, so it needs no state carried
        // between calls.
        if (opaque_)
            writeOpaque(row, next_ == 0 ? nullptr : row - rows_.stride, out + 1);
        else
            writeTranslucent(row, out + 1);
    }
    return count * scanlineBytes_;
}

// Opaque pixels are their own straight colour, so the rows are read as they
// are, the alpha byte left out.
void PngScanlines::writeOpaque(const std::uint8_t* row, const std::uint8_t* above,
                               std::uint8_t* out) const {
    const int width = rows_.width;
    // The row above the first counts as zeros, so the samples themselves are the differences.
    if (!above) {
        for (int x = 0; x < width; ++x, row += 4, out += 3) {
            out[0] = row[0];
            out[1] = row[1];
            out[2] = row[2];
        }
        return;
    }
    for (int x = 0; x < width; ++x, row += 4, above += 4, out += 3) {
        // The difference wraps modulo 256: 5 below 10 is stored as 251, and a decoder's addition
        // wraps back to 5.
        out[0] = static_cast<std::uint8_t>(row[0] - above[0]);
        out[1] = static_cast<std::uint8_t>(row[1] - above[1]);
        out[2] = static_cast<std::uint8_t>(row[2] - above[2]);
    }
}

void PngScanlines::writeTranslucent(const std::uint8_t* row, std::uint8_t* out) {
    unpremultiplyRow(row, current_.data(), rows_.width);
    for (std::size_t i = 0; i < current_.size(); ++i)
        out[i] = static_cast<std::uint8_t>(current_[i] - above_[i]);
    // This row becomes the next one's above_ without a copy, which is why rows must be written in
    // order; the old buffer is fully overwritten next time.
    std::swap(above_, current_);
}

} // namespace orvik::app
