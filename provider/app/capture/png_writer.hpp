#pragma once

#include "app/capture/png_scanlines.hpp"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvik::app {

// A standard PNG of the pixels (signature, IHDR, IDAT chunks, IEND): the
// scanlines of PngScanlines deflated by ISA-L's igzip at level 1 into one
// zlib stream, written while the rows are filtered. Measured on screenshots
// against libpng's Sub filter at zlib level 3, which it replaced: a fraction
// of the time at about the same size (bench/bounded_png_bench). Nothing
// when the rows are malformed or the compressor fails.
std::optional<std::vector<std::uint8_t>> writePng(const PixelRows& rows);

} // namespace orvik::app
