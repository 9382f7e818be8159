/*
 * Connects the PNG writer and the image scaler to the PngEncoder interface; a redraw scales first
 * and then goes through the same encode, including its check.
 */
#include "app/capture/pixman_png_encoder.hpp"

#include "app/capture/png_writer.hpp"
#include "imaging/scaled_image.hpp"

namespace orvik::app {

std::optional<std::vector<std::uint8_t>> PixmanPngEncoder::encode(const platform::Image& image) {
    if (!imaging::isWellFormed(image))
        return std::nullopt;
    // Rows are taken as packed, so the stride is four bytes a pixel, widened before multiplying to
    // avoid int overflow.
    return writePng(
        {image.rgba.data(), image.width, image.height, static_cast<std::size_t>(image.width) * 4});
}

std::optional<std::vector<std::uint8_t>>
PixmanPngEncoder::encodeRedrawn(const platform::Image& image, int width, int height) {
    auto scaled = imaging::scaledImage(image, width, height);
    if (!scaled)
        return std::nullopt;
    return encode(*scaled);
}

} // namespace orvik::app
