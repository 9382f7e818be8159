/*
 * Pins down how an image is fitted to a stream configuration, first as arithmetic on sizes and
 * then on real pixels. The size table runs without any image, while the later tests feed a tiny
 * four-colour picture through the redrawing and through the step that picks between sharing,
 * redrawing and refusing.
 */
#include "imaging/scaled_image.hpp"

#include <gtest/gtest.h>

namespace orvik::imaging {
namespace {

// Only these four fields are set; the rest of the configuration keeps its defaults.
platform::StreamConfiguration fit(long width, long height, bool preservesAspectRatio,
                                  bool scalesToFit = true) {
    platform::StreamConfiguration configuration;
    configuration.width = width;
    configuration.height = height;
    configuration.scalesToFit = scalesToFit;
    configuration.preservesAspectRatio = preservesAspectRatio;
    return configuration;
}

TEST(CapturedSize, FollowsTheConfiguration) {
    struct Case {
        const char* what;
        PixelSize image;
        platform::StreamConfiguration configuration;
        PixelSize size;
    };
    // With the ratio kept, the smaller factor wins: 100 × 50 in 400 × 100 allows 4 and 2, so 2
    // gives 200 × 100. 1000 × 1 in 10 × 10 would be 0.01 high and is raised to 1.
    const std::vector<Case> cases{
        {"same size", {642, 505}, fit(642, 505, true), {642, 505}},
        {"twice the size (backing scale 2)", {642, 505}, fit(1284, 1010, true), {1284, 1010}},
        {"stretched when the ratio is free", {100, 50}, fit(30, 40, false), {30, 40}},
        {"wide box: the height decides", {100, 50}, fit(400, 100, true), {200, 100}},
        {"tall box: the width decides", {100, 50}, fit(50, 400, true), {50, 25}},
        {"never below one pixel", {1000, 1}, fit(10, 10, true), {10, 1}},
        {"no fitting: own size", {100, 50}, fit(30, 40, true, false), {100, 50}},
        {"unset sides: own size", {100, 50}, fit(0, 40, true), {100, 50}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(capturedSize(c.image, c.configuration), c.size) << c.what;
}

platform::ImageRef quadrants() {
    // 2 × 2: red, green / blue, half-transparent white (premultiplied).
    auto image = std::make_shared<platform::Image>();
    image->width = 2;
    image->height = 2;
    // Rows run top to bottom, four bytes a pixel; white at alpha 128 is stored as 128 in each
    // colour.
    image->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 128, 128, 128, 128};
    return image;
}

TEST(ScaledImage, RedrawsAtTheNewSizeKeepingCornersAndPremultipliedAlpha) {
    const auto scaled = scaledImage(*quadrants(), 8, 8);
    ASSERT_NE(scaled, nullptr);
    // Must stop the test on failure, since the lambda below indexes the buffer unchecked.
    ASSERT_EQ(scaled->rgba.size(), 8u * 8u * 4u);
    auto pixel = [&](int x, int y) {
        const auto* p = &scaled->rgba[(y * 8 + x) * 4];
        return std::vector<std::uint8_t>(p, p + 4);
    };
    EXPECT_EQ(pixel(0, 0), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(7, 0), (std::vector<std::uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(0, 7), (std::vector<std::uint8_t>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(7, 7), (std::vector<std::uint8_t>{128, 128, 128, 128}));
    // A premultiplied colour can't exceed its alpha, so blending must keep this true between the
    // corners too.
    for (std::size_t i = 0; i < scaled->rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            EXPECT_LE(scaled->rgba[i + c], scaled->rgba[i + 3]) << "not premultiplied at " << i;
}

TEST(ScaledImage, FittingImageIsSharedAndMalformedOnesAreRefused) {
    const auto image = quadrants();
    // Compares the pointers: an image that already fits comes back as the same object, not a copy.
    EXPECT_EQ(imageForConfiguration(image, fit(2, 2, true)), image);
    const auto doubled = imageForConfiguration(image, fit(4, 4, true));
    ASSERT_NE(doubled, nullptr);
    EXPECT_EQ(doubled->width, 4);

    auto malformed = std::make_shared<platform::Image>(*image);
    // Leaves 15 bytes where 2 × 2 pixels need 16.
    malformed->rgba.pop_back();
    EXPECT_EQ(imageForConfiguration(malformed, fit(4, 4, true)), nullptr);
    EXPECT_EQ(imageForConfiguration(nullptr, fit(4, 4, true)), nullptr);
    EXPECT_EQ(scaledImage(*image, 0, 4), nullptr);
}

} // namespace
} // namespace orvik::imaging
