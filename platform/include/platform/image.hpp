#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace orvik::platform {

// A captured bitmap: 8 bits per component, RGBA with premultiplied alpha last,
// rows top to bottom without padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

using ImageRef = std::shared_ptr<const Image>;

} // namespace orvik::platform
