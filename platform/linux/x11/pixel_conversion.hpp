#pragma once

#include "platform/image.hpp"

#include <cstdint>

namespace orvik::linux_desktop {

// How an X image stores its pixels (the fields of an XImage that matter).
struct PixelLayout {
    int depth = 24;
    int bitsPerPixel = 32;
    // Byte order of each pixel in memory: least significant byte first.
    bool leastSignificantByteFirst = true;
    std::uint32_t redMask = 0xff0000;
    std::uint32_t greenMask = 0x00ff00;
    std::uint32_t blueMask = 0x0000ff;
};

// The pixels of an X image as RGBA rows without padding. Depth 24 is opaque
// (alpha 255); depth 32 takes alpha from the bits no colour uses, the colours
// being premultiplied already. Only 32-bit pixels with 8-bit colour masks are
// understood; null otherwise, or when the rows are shorter than the width.
platform::ImageRef rgbaFromPixels(const std::uint8_t* data, int width, int height, int bytesPerLine,
                                  const PixelLayout& layout);

} // namespace orvik::linux_desktop
