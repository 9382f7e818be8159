#pragma once

#include "platform/image.hpp"

#include <array>
#include <cstdint>
#include <string>

namespace orvik::sim {

enum class ImagePattern {
    solid,   // one colour
    checker, // 8-pixel squares of the colour and white
    noise,   // deterministic pseudo-random pixels that compress badly
};

// A deterministic window image of the given size and pattern; colours are
// straight RGBA and stored premultiplied.
platform::ImageRef makeImage(int width, int height, std::array<std::uint8_t, 4> rgba,
                             ImagePattern pattern = ImagePattern::solid, std::uint32_t seed = 1);

} // namespace orvik::sim
