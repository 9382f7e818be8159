/*
 * Encodes an image as PNG through libpng into a growing byte vector. encode checks the image,
 * creates libpng's structures and the buffers, and lends them to writeRows, which returns false
 * when libpng reports an error; the structures are destroyed either way. A redraw scales the image
 * first and then takes the same path.
 */
#include "libpng_baseline_encoder.hpp"

#include "app/capture/png_scanlines.hpp"
#include "imaging/scaled_image.hpp"

#include <csetjmp>
#include <png.h>

namespace orvik::bench {

namespace {

// The I/O pointer is the vector that encode registers with png_set_write_fn; libpng calls this for
// each piece of output, in order.
void appendOutput(png_structp png, png_bytep data, png_size_t length) {
    auto* output = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    output->insert(output->end(), data, data + length);
}

// Passed instead of null because libpng's default flush would treat the I/O pointer as a FILE.
void flushNothing(png_structp) {}

// libpng does not allow its error callback to return, so this jumps to the point saved in
// writeRows.
void abandonWrite(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignoreWarning(png_structp, png_const_charp) {}

// Looks at bytes 3, 7, 11 and so on; a single alpha below 255 makes the whole image RGBA.
bool isOpaque(const platform::Image& image) {
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        if (image.rgba[i] != 255)
            return false;
    return true;
}

// libpng reports errors by longjmp back to the setjmp below, so this function
// holds nothing that needs destroying.
bool writeRows(png_structp png, png_infop info, const platform::Image& image, bool opaque,
               std::uint8_t* scratch) {
    // Zero on the direct call, nonzero when an error jumps back here.
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    // Has to follow png_write_info, which sets up three-channel rows; the filler then makes libpng
    // take four bytes per pixel from the caller.
    if (opaque)
        png_set_filler(png, 0, PNG_FILLER_AFTER); // drops the alpha byte of each pixel
    for (int y = 0; y < image.height; ++y) {
        // The cast comes first so that the product is computed in size_t. With a width of 100, row
        // 2 starts at byte 800.
        const std::uint8_t* row = &image.rgba[static_cast<std::size_t>(y) * image.width * 4];
        if (!opaque) {
            app::unpremultiplyRow(row, scratch, image.width);
            row = scratch;
        }
        png_write_row(png, row);
    }
    png_write_end(png, nullptr);
    return true;
}

} // namespace

std::optional<std::vector<std::uint8_t>>
LibpngBaselineEncoder::encode(const platform::Image& image) {
    // Must come first: the row offsets and the scratch size below rely on the dimensions matching
    // the pixel data.
    if (!imaging::isWellFormed(image))
        return std::nullopt;
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, abandonWrite, ignoreWarning);
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> output;
    std::vector<std::uint8_t> scratch(static_cast<std::size_t>(image.width) * 4);
    png_set_write_fn(png, &output, appendOutput, flushNothing);
    const bool written = writeRows(png, info, image, isOpaque(image), scratch.data());
    png_destroy_write_struct(&png, &info);
    if (!written)
        return std::nullopt;
    return output;
}

std::optional<std::vector<std::uint8_t>>
LibpngBaselineEncoder::encodeRedrawn(const platform::Image& image, int width, int height) {
    auto scaled = imaging::scaledImage(image, width, height);
    if (!scaled)
        return std::nullopt;
    return encode(*scaled);
}

} // namespace orvik::bench
