#include "app/capture/png_writer.hpp"
#include "png_decoding.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>

namespace orvik::app {
namespace {

// Premultiplied RGBA rows, `stride` bytes apart; bytes past a row's pixels
// are filled with a value no pixel reads.
struct Pixels {
    int width;
    int height;
    std::size_t stride;
    std::vector<std::uint8_t> bytes;

    PixelRows rows() const { return {bytes.data(), width, height, stride}; }
    // The pixels alone, rows packed.
    std::vector<std::uint8_t> packed() const {
        std::vector<std::uint8_t> out;
        for (int y = 0; y < height; ++y) {
            const auto* row = bytes.data() + static_cast<std::size_t>(y) * stride;
            out.insert(out.end(), row, row + static_cast<std::size_t>(width) * 4);
        }
        return out;
    }
};

enum class Fill { oneColour, noise, translucentNoise };

// A premultiplied pixel is valid when no colour exceeds its alpha.
Pixels pixelsOf(int width, int height, Fill fill, std::size_t padding = 0) {
    const std::size_t stride = static_cast<std::size_t>(width) * 4 + padding;
    Pixels pixels{width, height, stride, std::vector<std::uint8_t>(stride * height, 0xee)};
    std::uint32_t state = 7;
    auto next = [&state] {
        state ^= state << 13; // xorshift32
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* px = pixels.bytes.data() + static_cast<std::size_t>(y) * stride + x * 4;
            const std::uint8_t alpha =
                fill == Fill::translucentNoise ? static_cast<std::uint8_t>(next()) : 255;
            for (int c = 0; c < 3; ++c)
                px[c] = fill == Fill::oneColour ? std::array<std::uint8_t, 3>{30, 144, 255}[c]
                                                : static_cast<std::uint8_t>(next() % (alpha + 1U));
            px[3] = alpha;
        }
    return pixels;
}

// Straight colour multiplied by its alpha again, rounded as the premultiplied
// input was: a valid premultiplied pixel comes back exactly.
std::vector<std::uint8_t> premultiplied(std::vector<std::uint8_t> straight) {
    for (std::size_t i = 0; i < straight.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            straight[i + c] =
                static_cast<std::uint8_t>((straight[i + c] * straight[i + 3] + 127) / 255);
    return straight;
}

TEST(CapturePngWriterTest, DecodedPixelsAreTheInput) {
    const struct {
        std::string name;
        Pixels pixels;
        int colorType;
    } cases[] = {
        {"1x1", pixelsOf(1, 1, Fill::noise), PNG_COLOR_TYPE_RGB},
        {"1x1 translucent", pixelsOf(1, 1, Fill::translucentNoise), PNG_COLOR_TYPE_RGBA},
        {"odd width", pixelsOf(37, 11, Fill::noise), PNG_COLOR_TYPE_RGB},
        {"one column", pixelsOf(1, 301, Fill::noise), PNG_COLOR_TYPE_RGB},
        {"padded rows", pixelsOf(13, 9, Fill::translucentNoise, 12), PNG_COLOR_TYPE_RGBA},
        {"one colour", pixelsOf(641, 479, Fill::oneColour), PNG_COLOR_TYPE_RGB},
        // More filtered bytes than one batch, more compressed bytes than one IDAT chunk.
        {"noise", pixelsOf(401, 300, Fill::noise), PNG_COLOR_TYPE_RGB},
        {"translucent noise", pixelsOf(333, 250, Fill::translucentNoise), PNG_COLOR_TYPE_RGBA},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto png = writePng(c.pixels.rows());
        ASSERT_TRUE(png);
        const auto decoded = testing::decodePng(*png);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(decoded->colorType, c.colorType);
        EXPECT_EQ(std::pair(decoded->width, decoded->height),
                  std::pair(c.pixels.width, c.pixels.height));
        EXPECT_EQ(premultiplied(decoded->rgba), c.pixels.packed());
    }
}

TEST(CapturePngWriterTest, ChunksAreFramedAsPngDefinesThem) {
    const auto png = writePng(pixelsOf(3, 2, Fill::oneColour).rows());
    ASSERT_TRUE(png);
    const std::vector<std::uint8_t> start = {
        137, 80, 78, 71, 13,  10,  26,  10,                // signature
        0,   0,  0,  13, 'I', 'H', 'D', 'R',               // IHDR of 13 bytes
        0,   0,  0,  3,  0,   0,   0,   2,   8, 2, 0, 0, 0 // 3 x 2, 8-bit RGB
    };
    ASSERT_GT(png->size(), start.size() + 12);
    EXPECT_EQ(std::vector(png->begin(), png->begin() + 29), start);
    const std::vector<std::uint8_t> end = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
    EXPECT_EQ(std::vector(png->end() - 12, png->end()), end);
}

TEST(CapturePngWriterTest, MalformedRowsAreNotWritten) {
    const auto pixels = pixelsOf(4, 4, Fill::noise);
    for (const auto& rows :
         {PixelRows{nullptr, 4, 4, 16}, PixelRows{pixels.bytes.data(), 0, 4, 16},
          PixelRows{pixels.bytes.data(), 4, 0, 16}, PixelRows{pixels.bytes.data(), 4, 4, 15}})
        EXPECT_FALSE(writePng(rows));
}

} // namespace
} // namespace orvik::app
