/*
 * Turns the raw 32-bit pixels of an X image into packed RGBA bytes. The colour masks are first
 * reduced to byte shifts and the whole layout is checked; only then is each pixel assembled in the
 * image's byte order and split by those shifts.
 */
#include "linux/x11/pixel_conversion.hpp"

#include <bit>
#include <memory>
#include <optional>

namespace orvik::linux_desktop {

namespace {

// The shift that brings an 8-bit mask down to the low byte; absent for other masks.
std::optional<int> byteShift(std::uint32_t mask) {
    // A zero mask gives 32, too far to shift a 32-bit value, so zero is tested before the shift.
    // 0x00ff00 gives 8 and passes; 0x3ff00000 gives 20, leaves 0x3ff and is refused.
    const int shift = std::countr_zero(mask);
    if (mask == 0 || (mask >> shift) != 0xff)
        return std::nullopt;
    return shift;
}

} // namespace

platform::ImageRef rgbaFromPixels(const std::uint8_t* data, int width, int height, int bytesPerLine,
                                  const PixelLayout& layout) {
    const auto red = byteShift(layout.redMask);
    const auto green = byteShift(layout.greenMask);
    const auto blue = byteShift(layout.blueMask);
    const std::uint32_t alphaMask = ~(layout.redMask | layout.greenMask | layout.blueMask);
    // The 0 at other depths only lets the check below pass; the pixel loop does not use it. At
    // depth 32 the default masks leave 0xff000000, a shift of 24.
    const auto alpha = layout.depth == 32 ? byteShift(alphaMask) : std::optional<int>(0);
    if (!data || width < 1 || height < 1 || layout.bitsPerPixel != 32 || bytesPerLine < width * 4 ||
        !red || !green || !blue || !alpha || (layout.depth != 24 && layout.depth != 32))
        return nullptr;
    auto image = std::make_shared<platform::Image>();
    image->width = width;
    image->height = height;
    image->rgba.resize(static_cast<std::size_t>(width) * height * 4);
    std::uint8_t* out = image->rgba.data();
    for (int y = 0; y < height; ++y) {
        // Steps by bytesPerLine, not width * 4, to skip any padding.
        const std::uint8_t* row = data + static_cast<std::size_t>(y) * bytesPerLine;
        for (int x = 0; x < width; ++x, out += 4) {
            const std::uint8_t* p = row + x * 4;
            const std::uint32_t pixel =
                layout.leastSignificantByteFirst
                    ? std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                          std::uint32_t(p[3]) << 24
                    : std::uint32_t(p[3]) | std::uint32_t(p[2]) << 8 | std::uint32_t(p[1]) << 16 |
                          std::uint32_t(p[0]) << 24;
            out[0] = static_cast<std::uint8_t>(pixel >> *red);
            out[1] = static_cast<std::uint8_t>(pixel >> *green);
            out[2] = static_cast<std::uint8_t>(pixel >> *blue);
            out[3] = layout.depth == 32 ? static_cast<std::uint8_t>(pixel >> *alpha) : 0xff;
        }
    }
    return image;
}

} // namespace orvik::linux_desktop
