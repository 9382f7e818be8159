#include "imaging/scaled_image.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <pixman.h>

namespace orvik::imaging {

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

} // namespace

bool isWellFormed(const platform::Image& image) {
    return image.width >= 1 && image.height >= 1 &&
           image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

platform::ImageRef scaledImage(const platform::Image& image, int width, int height) {
    if (!isWellFormed(image) || width < 1 || height < 1)
        return nullptr;
    auto scaled = std::make_shared<platform::Image>();
    scaled->width = width;
    scaled->height = height;
    scaled->rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // pixman only reads a source image, so the const pixels may be lent to it;
    // the target draws straight into the new image's rows.
    auto* pixels = reinterpret_cast<std::uint32_t*>(const_cast<std::uint8_t*>(image.rgba.data()));
    PixmanImage source(pixman_image_create_bits_no_clear(rgbaFormat, image.width, image.height,
                                                         pixels, image.width * 4));
    PixmanImage target(pixman_image_create_bits_no_clear(
        rgbaFormat, width, height, reinterpret_cast<std::uint32_t*>(scaled->rgba.data()),
        width * 4));
    if (!source || !target)
        return nullptr;
    pixman_transform_t scale;
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(image.width) / width),
                                pixman_double_to_fixed(double(image.height) / height));
    if (!pixman_image_set_transform(source.get(), &scale) ||
        !pixman_image_set_filter(source.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0))
        return nullptr;
    pixman_image_set_repeat(source.get(), PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, source.get(), nullptr, target.get(), 0, 0, 0, 0, 0, 0,
                             width, height);
    return scaled;
}

PixelSize capturedSize(PixelSize image, const platform::StreamConfiguration& configuration) {
    if (!configuration.scalesToFit || configuration.width < 1 || configuration.height < 1 ||
        image.width < 1 || image.height < 1)
        return image;
    if (!configuration.preservesAspectRatio)
        return {static_cast<int>(configuration.width), static_cast<int>(configuration.height)};
    const double factor = std::min(double(configuration.width) / image.width,
                                   double(configuration.height) / image.height);
    auto side = [&](int length, long limit) {
        return static_cast<int>(std::clamp<long>(std::lround(length * factor), 1, limit));
    };
    return {side(image.width, configuration.width), side(image.height, configuration.height)};
}

platform::ImageRef imageForConfiguration(const platform::ImageRef& image,
                                         const platform::StreamConfiguration& configuration) {
    if (!image || !isWellFormed(*image))
        return nullptr;
    const PixelSize own{image->width, image->height};
    const PixelSize wanted = capturedSize(own, configuration);
    return wanted == own ? image : scaledImage(*image, wanted.width, wanted.height);
}

} // namespace orvik::imaging
