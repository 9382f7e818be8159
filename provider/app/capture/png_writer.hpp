#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvik::app {

// Pixels to encode: 8-bit RGBA with premultiplied alpha last, rows top to
// bottom, `stride` bytes apart.
struct PixelRows {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// Compression settings of the PNG writer, in libpng's and zlib's terms.
struct PngSettings {
    int filters;  // PNG_FILTER_* mask; several let libpng choose per row
    int level;    // zlib level 0-9
    int strategy; // Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE, ...
};

// The settings screenshots are written with, chosen by measurement on
// screenshot-like images: much faster than libpng's defaults at about the
// same size.
PngSettings screenshotPngSettings();

// A standard PNG of the pixels: RGB when every pixel is opaque, otherwise
// RGBA with the alpha divided back out. Nothing when libpng fails.
std::optional<std::vector<std::uint8_t>> writePng(const PixelRows& rows,
                                                  const PngSettings& settings);

} // namespace orvik::app
