#pragma once

#include <cstdint>
#include <optional>
#include <png.h>
#include <vector>

namespace orvik::app::testing {

struct DecodedPng {
    int width = 0;
    int height = 0;
    int colorType = -1;
    std::vector<std::uint8_t> rgba; // straight alpha, as stored in the PNG
};

// Reads a PNG back with libpng's simplified interface, which checks the
// chunks' CRCs and the zlib stream's checksum; nothing when it refuses it.
inline std::optional<DecodedPng> decodePng(const std::vector<std::uint8_t>& png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size()))
        return std::nullopt;
    DecodedPng decoded{static_cast<int>(image.width), static_cast<int>(image.height), png[25], {}};
    image.format = PNG_FORMAT_RGBA;
    decoded.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.rgba.data(), 0, nullptr))
        return std::nullopt;
    return decoded;
}

} // namespace orvik::app::testing
