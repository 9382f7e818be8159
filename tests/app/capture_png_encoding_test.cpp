#include "app/capture/base64.hpp"
#include "app/capture/bounded_png.hpp"
#include "app/capture/pixman_png_encoder.hpp"
#include "app/capture/screenshot_payload.hpp"
#include "png_decoding.hpp"
#include "sim/scene_image.hpp"

#include <gtest/gtest.h>

namespace orvik::app {
namespace {

constexpr auto decode = testing::decodePng;

platform::Image pixels(int width, int height, std::vector<std::uint8_t> rgba) {
    return {width, height, std::move(rgba)};
}

TEST(CapturePngEncodingTest, OpaqueImagesAreWrittenAsRgbAndReadBackExactly) {
    auto image = sim::makeImage(37, 5, {12, 200, 99, 255}, sim::ImagePattern::noise, 3);
    PixmanPngEncoder encoder;
    auto png = encoder.encode(*image);
    ASSERT_TRUE(png);
    auto decoded = decode(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->colorType, PNG_COLOR_TYPE_RGB);
    EXPECT_EQ(std::pair(decoded->width, decoded->height), std::pair(37, 5));
    EXPECT_EQ(decoded->rgba, image->rgba);
}

TEST(CapturePngEncodingTest, TranslucentPixelsAreStoredWithStraightAlpha) {
    // Premultiplied: half-transparent (200, 100, 0), and fully transparent.
    auto png = PixmanPngEncoder().encode(pixels(2, 1, {100, 50, 0, 128, 0, 0, 0, 0}));
    ASSERT_TRUE(png);
    auto decoded = decode(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->colorType, PNG_COLOR_TYPE_RGBA);
    EXPECT_EQ(decoded->rgba, (std::vector<std::uint8_t>{199, 100, 0, 128, 0, 0, 0, 0}));
}

TEST(CapturePngEncodingTest, RedrawsTheWholeImageAtTheRequestedSize) {
    auto image = sim::makeImage(1, 1000, {40, 80, 160, 255});
    auto png = PixmanPngEncoder().encodeRedrawn(*image, 1, 500);
    ASSERT_TRUE(png);
    auto decoded = decode(*png);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::pair(decoded->width, decoded->height), std::pair(1, 500));
    std::vector<std::uint8_t> solid;
    for (int i = 0; i < 500; ++i)
        solid.insert(solid.end(), {40, 80, 160, 255});
    EXPECT_EQ(decoded->rgba, solid);

    // Left half black, right half white, halved: each side keeps its colour.
    std::vector<std::uint8_t> halves;
    for (int x = 0; x < 8; ++x)
        halves.insert(halves.end(), {x < 4 ? std::uint8_t{0} : std::uint8_t{255},
                                     x < 4 ? std::uint8_t{0} : std::uint8_t{255},
                                     x < 4 ? std::uint8_t{0} : std::uint8_t{255}, 255});
    auto halved = decode(*PixmanPngEncoder().encodeRedrawn(pixels(8, 1, halves), 4, 1));
    ASSERT_TRUE(halved);
    EXPECT_EQ(halved->rgba[0], 0);
    EXPECT_EQ(halved->rgba[4], 0);
    EXPECT_EQ(halved->rgba[8], 255);
    EXPECT_EQ(halved->rgba[12], 255);
}

TEST(CapturePngEncodingTest, MalformedImagesAreNotEncoded) {
    PixmanPngEncoder encoder;
    EXPECT_FALSE(encoder.encode(pixels(2, 2, std::vector<std::uint8_t>(15))));
    EXPECT_FALSE(encoder.encode(pixels(0, 0, {})));
    EXPECT_FALSE(encoder.encodeRedrawn(pixels(1, 1, {1, 2, 3, 255}), 0, 1));
    EXPECT_FALSE(boundedPngData(pixels(3, 3, {})));
}

TEST(CapturePngEncodingTest, NoiseShrinksUntilItFitsTheLimit) {
    auto noise = sim::makeImage(1500, 1000, {0, 0, 0, 255}, sim::ImagePattern::noise, 9);
    auto bounded = boundedPngData(*noise);
    ASSERT_TRUE(bounded);
    EXPECT_LE(bounded->data.size(), pngByteLimit);
    EXPECT_LT(bounded->width, 1500);
    auto decoded = decode(bounded->data);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(std::pair(decoded->width, decoded->height),
              std::pair(bounded->width, bounded->height));
}

TEST(CapturePngEncodingTest, Base64IsStandardAndOnOneLine) {
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"},
                 {"\xfb\xff", "+/8="}};
    for (const auto& c : cases)
        EXPECT_EQ(base64Encoded({c.bytes.begin(), c.bytes.end()}), c.text) << c.text;
    auto longText = base64Encoded(std::vector<std::uint8_t>(300, 0xab));
    EXPECT_EQ(longText.size(), 400u);
    EXPECT_EQ(longText.find_first_of("\r\n"), std::string::npos);
}

TEST(CapturePngEncodingTest, PayloadScaleIsPixelsPerWindowPoint) {
    BoundedPNG png{{1, 2, 3}, 1280, 800};
    auto payload = screenshotPayload(png, 640);
    EXPECT_EQ(payload.data, "AQID");
    EXPECT_EQ(payload.width, 1280);
    EXPECT_EQ(payload.height, 800);
    EXPECT_EQ(payload.scale, 2.0);
    EXPECT_EQ(screenshotPayload(png, 0.5).scale, 1280.0);
}

} // namespace
} // namespace orvik::app
