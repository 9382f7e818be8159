/*
 * Screenshot text becomes pixels in two stages: a small Base64 decoder rebuilds the PNG's bytes,
 * then libpng's simplified API reads them from memory as RGBA.
 */
#include "e2e/png_image.hpp"

#include <png.h>

namespace orvik::e2e {

namespace {

std::optional<std::vector<std::uint8_t>> base64Decoded(const std::string& text) {
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<std::uint8_t> bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : text) {
        // Padding ends the data; the fewer than 8 bits still pending are dropped.
        if (c == '=')
            break;
        const auto value = alphabet.find(c);
        if (value == std::string::npos)
            return std::nullopt;
        // Six bits join per character and a byte leaves once eight are pending: "TW" is 19 and 22,
        // so bits is 1238, count 12, and 1238 >> 4 gives 77, 'M'.
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes.push_back(static_cast<std::uint8_t>(bits >> count));
        }
    }
    return bytes;
}

} // namespace

std::optional<RgbaImage> decodeScreenshot(const std::string& base64) {
    const auto png = base64Decoded(base64);
    if (!png)
        return std::nullopt;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png->data(), png->size()))
        return std::nullopt;
    // Set before the size is computed, since PNG_IMAGE_SIZE depends on the format.
    image.format = PNG_FORMAT_RGBA;
    RgbaImage decoded{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    decoded.pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, decoded.pixels.data(), 0, nullptr))
        return std::nullopt;
    return decoded;
}

} // namespace orvik::e2e
