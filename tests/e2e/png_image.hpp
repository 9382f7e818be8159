#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik::e2e {

// A decoded PNG, four bytes per pixel (red, green, blue, alpha), row by row.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    const std::uint8_t* pixel(int x, int y) const {
        return pixels.data() + (static_cast<std::size_t>(y) * width + x) * 4;
    }
};

// The screenshot of a "getAppState" answer: Base64 of a PNG. Nothing when
// either layer does not decode.
std::optional<RgbaImage> decodeScreenshot(const std::string& base64);

} // namespace orvik::e2e
