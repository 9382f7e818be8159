#include "app/capture/pixman_png_encoder.hpp"

#include "app/capture/png_writer.hpp"

#include <memory>
#include <pixman.h>

namespace orvik::app {

namespace {

// RGBA bytes in memory are a 32-bit word with red in the low byte on a
// little-endian machine.
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
constexpr pixman_format_code_t rgbaFormat = PIXMAN_a8b8g8r8;
#else
constexpr pixman_format_code_t rgbaFormat = PIXMAN_r8g8b8a8;
#endif

struct ImageUnref {
    void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using PixmanImage = std::unique_ptr<pixman_image_t, ImageUnref>;

bool isWellFormed(const platform::Image& image) {
    return image.width >= 1 && image.height >= 1 &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

} // namespace

std::optional<std::vector<std::uint8_t>> PixmanPngEncoder::encode(const platform::Image& image) {
    if (!isWellFormed(image))
        return std::nullopt;
    return writePng(
        {image.rgba.data(), image.width, image.height, static_cast<std::size_t>(image.width) * 4},
        screenshotPngSettings());
}

std::optional<std::vector<std::uint8_t>>
PixmanPngEncoder::encodeRedrawn(const platform::Image& image, int width, int height) {
    if (!isWellFormed(image) || width < 1 || height < 1)
        return std::nullopt;
    // pixman only reads a source image, so the const pixels may be lent to it.
    auto* pixels = reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(image.rgba.data()));
    PixmanImage source(pixman_image_create_bits_no_clear(rgbaFormat, image.width, image.height,
                                                         pixels, image.width * 4));
    PixmanImage target(pixman_image_create_bits(rgbaFormat, width, height, nullptr, 0));
    if (!source || !target)
        return std::nullopt;
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(image.width) / width),
                                pixman_double_to_fixed(double(image.height) / height));
    if (!pixman_image_set_transform(source.get(), &scale) ||
        !pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0))
        return std::nullopt;
    pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, source.get(), nullptr, target.get(), 0, 0, 0, 0, 0, 0,
                             width, height);
    return writePng({reinterpret_cast<const std::uint8_t*>(pixman_image_get_data(target.get())),
                     width, height,
                     static_cast<std::size_t>(pixman_image_get_stride(target.get()))},
                    screenshotPngSettings());
}

} // namespace orvik::app
