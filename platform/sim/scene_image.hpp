#pragma once

#include "platform/image.hpp"

#include <array>
#include <cstdint>

namespace orvik::sim {

class SceneNode;

enum class ImagePattern {
    solid,   // one colour
    checker, // 8-pixel squares of the colour and white
    noise,   // deterministic pseudo-random pixels that compress badly
};

// A deterministic window image of the given size and pattern; colours are
// straight RGBA and stored premultiplied.
platform::ImageRef makeImage(int width, int height, std::array<std::uint8_t, 4> rgba,
                             ImagePattern pattern = ImagePattern::solid, std::uint32_t seed = 1);

// What is left of the pixels all images of one scene may have together
// (400 MB): images are built in memory at once, so a short file must not ask
// for gigabytes.
class ScenePixelBudget {
  public:
    static constexpr std::uint64_t maxScenePixels = 100'000'000;
    // Fails at `node` when `pixels` are more than what is left.
    void take(const SceneNode& node, std::uint64_t pixels);

  private:
    std::uint64_t left_ = maxScenePixels;
};

// An image described by width, height, colour, pattern and seed.
platform::ImageRef sceneImage(const SceneNode& node, ScenePixelBudget& budget);

} // namespace orvik::sim
