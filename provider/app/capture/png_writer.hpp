#pragma once

#include "app/capture/png_scanlines.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvik::app {

// A standard PNG of the pixels (signature, IHDR, IDAT chunks, IEND): the
// scanlines of PngScanlines deflated by ISA-L's igzip at level 1 into one
// zlib stream, written while the rows are filtered. Against libpng with the
// Sub filter at zlib level 3, which it replaced (bench/bounded_png_bench):
// about a quarter of the time; on screenshots of GTK windows 0.86 to 0.97
// times the bytes, on the bench's drawn 2880 x 1800 window 1.5 times (Up
// gave the fewest bytes of the five filters with igzip on all three).
// Nothing when the rows are malformed or the compressor fails.
std::optional<std::vector<std::uint8_t>> writePng(const PixelRows& rows);

} // namespace orvik::app
