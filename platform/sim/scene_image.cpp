#include "sim/scene_image.hpp"

#include <stdexcept>

namespace orvik::sim {

platform::ImageRef makeImage(int width, int height, std::array<std::uint8_t, 4> rgba,
                             ImagePattern pattern, std::uint32_t seed) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("image sides must be at least 1");
    auto image = std::make_shared<platform::Image>();
    image->width = width;
    image->height = height;
    image->rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint32_t state = seed ? seed : 1;
    auto premultiply = [](std::uint8_t c, std::uint8_t a) {
        return static_cast<std::uint8_t>((c * a + 127) / 255);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::array<std::uint8_t, 4> px = rgba;
            if (pattern == ImagePattern::checker && ((x / 8) + (y / 8)) % 2)
                px = {255, 255, 255, rgba[3]};
            if (pattern == ImagePattern::noise) {
                for (int c = 0; c < 3; ++c) {
                    state ^= state << 13; // xorshift32
                    state ^= state >> 17;
                    state ^= state << 5;
                    px[c] = static_cast<std::uint8_t>(state);
                }
            }
            auto* out = &image->rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c)
                out[c] = premultiply(px[c], px[3]);
            out[3] = px[3];
        }
    }
    return image;
}

} // namespace orvik::sim
