/*
 * Checks rgbaFromPixels, which turns the raw pixels of an X image into tightly packed R, G, B, A
 * bytes. The tests feed it small hand-written buffers that vary the byte order, depth, colour
 * masks and row stride, and expect a null image for input it cannot convert.
 */
#include "linux/x11/pixel_conversion.hpp"

#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One red-ish pixel (R 0x10, G 0x20, B 0x30) as each layout stores it, and what comes out.
TEST(PixelConversion, ReadsEachByteOrderAndDepth) {
    struct Case {
        const char* what;
        PixelLayout layout;
        Bytes stored;
        Bytes rgba;
    };
    // Bytes 30 20 10 99 read least significant first, and 99 10 20 30 read most significant first,
    // are both the word 0x99102030, so the masks pick the same colours. At depth 24 the top byte
    // is padding and alpha must come out as 0xff; at depth 32 it is the alpha.
    const std::vector<Case> cases{
        {"depth 24, least significant byte first: B G R X",
         {},
         {0x30, 0x20, 0x10, 0x99},
         {0x10, 0x20, 0x30, 0xff}},
        {"depth 24, most significant byte first: X R G B",
         {24, 32, false, 0xff0000, 0x00ff00, 0x0000ff},
         {0x99, 0x10, 0x20, 0x30},
         {0x10, 0x20, 0x30, 0xff}},
        {"depth 32 keeps the premultiplied colours and the alpha",
         {32, 32, true, 0xff0000, 0x00ff00, 0x0000ff},
         {0x30, 0x20, 0x10, 0x80},
         {0x10, 0x20, 0x30, 0x80}},
        {"red and blue swapped masks",
         {24, 32, true, 0x0000ff, 0x00ff00, 0xff0000},
         {0x30, 0x20, 0x10, 0x00},
         {0x30, 0x20, 0x10, 0xff}},
    };
    for (const auto& c : cases) {
        const auto image = rgbaFromPixels(c.stored.data(), 1, 1, 4, c.layout);
        // Stops at a null image, since the next line reads through the pointer.
        ASSERT_NE(image, nullptr) << c.what;
        EXPECT_EQ(image->rgba, c.rgba) << c.what;
    }
}

TEST(PixelConversion, SkipsRowPaddingAndKeepsRowsTopToBottom) {
    // Two rows of two pixels, each row padded to 12 bytes.
    const Bytes stored{1, 0, 0, 0, 2, 0, 0, 0, 0xee, 0xee, 0xee, 0xee,
                       3, 0, 0, 0, 4, 0, 0, 0, 0xee, 0xee, 0xee, 0xee};
    // The stride is 12 although two pixels take 8 bytes. If the padding were read as pixels, 0xee
    // would show up in the second row of the result.
    const auto image = rgbaFromPixels(stored.data(), 2, 2, 12, PixelLayout{});
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, (Bytes{0, 0, 1, 255, 0, 0, 2, 255, 0, 0, 3, 255, 0, 0, 4, 255}));
}

TEST(PixelConversion, RefusesLayoutsItDoesNotUnderstand) {
    const Bytes stored(64, 0);
    struct Case {
        const char* what;
        PixelLayout layout;
        int bytesPerLine;
    };
    // Each row has one reason to be refused. The 16-bit row has a fitting stride (4 pixels of 2
    // bytes are 8), as has the 30-bit one (4 of 4 are 16), so only the layout is at fault. In the
    // last, 4 pixels need 16 bytes but the stride is 12.
    const std::vector<Case> cases{
        {"16-bit pixels", {16, 16, true, 0xf800, 0x07e0, 0x001f}, 8},
        {"masks wider than a byte", {30, 32, true, 0x3ff00000, 0x000ffc00, 0x000003ff}, 16},
        {"rows shorter than the width", {}, 12},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rgbaFromPixels(stored.data(), 4, 1, c.bytesPerLine, c.layout), nullptr) << c.what;
    // A missing buffer and an empty width are refused too, even with the default layout.
    EXPECT_EQ(rgbaFromPixels(nullptr, 1, 1, 4, PixelLayout{}), nullptr);
    EXPECT_EQ(rgbaFromPixels(stored.data(), 0, 1, 4, PixelLayout{}), nullptr);
}

} // namespace
} // namespace orvik::linux_desktop
