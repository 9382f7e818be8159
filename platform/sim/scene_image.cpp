/*
 * Builds window images in memory from a short description. sceneImage checks the sides, charges
 * the pixels to the scene's budget, reads colour and pattern, and then calls makeImage, which
 * fills the buffer row by row. The same input gives the same bytes each time.
 */
#include "sim/scene_image.hpp"

#include "sim/scene_reader.hpp"

#include <stdexcept>

namespace orvik::sim {

// Returns 4 bytes per pixel without row padding. Callers may come here directly, so the lower
// bound on the sides is checked again.
platform::ImageRef makeImage(int width, int height, std::array<std::uint8_t, 4> rgba,
                             ImagePattern pattern, std::uint32_t seed) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("image sides must be at least 1");
    auto image = std::make_shared<platform::Image>();
    image->width = width;
    image->height = height;
    image->rgba.resize(static_cast<std::size_t>(width) * height * 4);
    // Xorshift never leaves the state 0, which would make the noise black, so seed 0 is replaced
    // and gives the same image as seed 1.
    std::uint32_t state = seed ? seed : 1;
    // Adding 127 before dividing rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 =
    // 100.
    auto premultiply = [](std::uint8_t c, std::uint8_t a) {
        return static_cast<std::uint8_t>((c * a + 127) / 255);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::array<std::uint8_t, 4> px = rgba;
            // Pixel (8, 0) gives 1 + 0, which is odd, so it is white; (8, 8) gives 2 and keeps the
            // colour. White takes the colour's alpha.
            if (pattern == ImagePattern::checker && ((x / 8) + (y / 8)) % 2)
                px = {255, 255, 255, rgba[3]};
            if (pattern == ImagePattern::noise) {
                for (int c = 0; c < 3; ++c) {
                    // The state carries over from channel to channel and pixel to pixel, so
                    // changing the loop order changes the image.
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

// Compares before subtracting, because left_ is unsigned and would wrap around. Taking exactly
// what is left is allowed.
void ScenePixelBudget::take(const SceneNode& node, std::uint64_t pixels) {
    if (pixels > left_)
        node.fail("the scene's images exceed " + std::to_string(maxScenePixels) +
                  " pixels in total");
    left_ -= pixels;
}

platform::ImageRef sceneImage(const SceneNode& node, ScenePixelBudget& budget) {
    for (const char* key : {"width", "height"})
        if (!node.has(key))
            node.fail(std::string("an image needs \"") + key + "\"");
    auto width = node["width"].integer();
    auto height = node["height"].integer();
    if (width < 1 || height < 1 || width > 20000 || height > 20000)
        node.fail("image sides must be between 1 and 20000");
    // Charged before makeImage allocates. 10000 by 10000 uses up the whole budget; 20000 by 20000
    // passes the side check but fails here.
    budget.take(node, static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height));
    std::array<std::uint8_t, 4> color{200, 200, 200, 255};
    if (node.has("color")) {
        auto c = node["color"].numbers(4);
        for (int i = 0; i < 4; ++i) {
            if (c[i] < 0 || c[i] > 255)
                node["color"].fail("colour components go from 0 to 255");
            color[i] = static_cast<std::uint8_t>(c[i]);
        }
    }
    ImagePattern pattern = ImagePattern::solid;
    if (node.has("pattern")) {
        auto name = node["pattern"].string();
        if (name == "checker")
            pattern = ImagePattern::checker;
        else if (name == "noise")
            pattern = ImagePattern::noise;
        else if (name != "solid")
            node["pattern"].fail("expected \"solid\", \"checker\" or \"noise\"");
    }
    auto seed = node.has("seed") ? node["seed"].integer() : 1;
    return makeImage(static_cast<int>(width), static_cast<int>(height), color, pattern,
                     static_cast<std::uint32_t>(seed));
}

} // namespace orvik::sim
