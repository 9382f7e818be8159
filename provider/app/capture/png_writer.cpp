#include "app/capture/png_writer.hpp"

#include <algorithm>
#include <csetjmp>
#include <new>
#include <png.h>
#include <zlib.h>

namespace orvik::app {

namespace {

struct PngOutput {
    std::vector<std::uint8_t> bytes;
    bool outOfMemory = false;
};

void appendOutput(png_structp png, png_bytep data, png_size_t length) {
    auto* output = static_cast<PngOutput*>(png_get_io_ptr(png));
    try {
        output->bytes.insert(output->bytes.end(), data, data + length);
    } catch (const std::bad_alloc&) {
        output->outOfMemory = true;
    }
    if (output->outOfMemory)
        png_error(png, "out of memory");
}

void flushNothing(png_structp) {}

// libpng's messages are not shown: a failure is reported as no result.
void abandonWrite(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

bool isOpaque(const PixelRows& rows) {
    for (int y = 0; y < rows.height; ++y) {
        const std::uint8_t* row = rows.pixels + static_cast<std::size_t>(y) * rows.stride;
        for (int x = 0; x < rows.width; ++x)
            if (row[x * 4 + 3] != 255)
                return false;
    }
    return true;
}

// Straight (non-premultiplied) colour, as PNG stores it.
void unpremultiply(const std::uint8_t* in, std::uint8_t* out, int width) {
    for (int x = 0; x < width; ++x, in += 4, out += 4) {
        const unsigned alpha = in[3];
        for (int c = 0; c < 3; ++c)
            out[c] =
                alpha == 0
                    ? 0
                    : static_cast<std::uint8_t>(std::min(255U, (in[c] * 255U + alpha / 2) / alpha));
        out[3] = static_cast<std::uint8_t>(alpha);
    }
}

// libpng reports errors by longjmp back to the setjmp below, so this function
// holds nothing that needs destroying; `scratch` has room for one RGBA row.
bool writeRows(png_structp png, png_infop info, const PixelRows& rows, bool opaque,
               const PngSettings& settings, std::uint8_t* scratch) {
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(rows.width),
                 static_cast<png_uint_32>(rows.height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, settings.filters);
    png_set_compression_level(png, settings.level);
    png_set_compression_strategy(png, settings.strategy);
    png_write_info(png, info);
    if (opaque)
        png_set_filler(png, 0, PNG_FILLER_AFTER); // drops the alpha byte of each pixel
    for (int y = 0; y < rows.height; ++y) {
        const std::uint8_t* row = rows.pixels + static_cast<std::size_t>(y) * rows.stride;
        if (!opaque) {
            unpremultiply(row, scratch, rows.width);
            row = scratch;
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

class WriteStruct {
  public:
    WriteStruct()
        : png_(
              png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, abandonWrite, ignoreWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~WriteStruct() { png_destroy_write_struct(&png_, &info_); }
    WriteStruct(const WriteStruct&) = delete;
    WriteStruct& operator=(const WriteStruct&) = delete;
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

  private:
    png_structp png_;
    png_infop info_;
};

} // namespace

// Measured on a 2880 x 1800 screenshot-like image against libpng's defaults
// (every filter tried per row, level 6): the Sub filter alone at level 3
// takes about a sixth of the time for 8% more bytes; on a variant with a
// photo-like area, a fifth of the time for 1.5% more. Run-length matching
// loses the repeats of text and doubles the size; Paeth and adaptive
// filtering cost time without making text smaller; no filter at all is as
// fast but half again as large on photo-like areas.
PngSettings screenshotPngSettings() {
    return {PNG_FILTER_SUB, 3, Z_DEFAULT_STRATEGY};
}

std::optional<std::vector<std::uint8_t>> writePng(const PixelRows& rows,
                                                  const PngSettings& settings) {
    if (rows.pixels == nullptr || rows.width < 1 || rows.height < 1 ||
        rows.stride < static_cast<std::size_t>(rows.width) * 4)
        return std::nullopt;
    WriteStruct write;
    if (!write.png() || !write.info())
        return std::nullopt;
    PngOutput output;
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(rows.width) * 4);
    png_set_write_fn(write.png(), &output, appendOutput, flushNothing);
    if (!writeRows(write.png(), write.info(), rows, isOpaque(rows), settings, scratch.data()))
        return std::nullopt;
    return std::move(output.bytes);
}

} // namespace orvik::app
