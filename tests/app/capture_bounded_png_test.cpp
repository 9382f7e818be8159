#include "app/capture/bounded_png.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace orvik::app {
namespace {

using Dimensions = std::pair<int, int>;

// An encoder whose output size is a function of the pixel size; it records
// every redraw and can fail on chosen calls.
class ScriptedEncoder final : public PngEncoder {
  public:
    explicit ScriptedEncoder(std::function<std::optional<std::size_t>(Dimensions)> bytesFor)
        : bytesFor_(std::move(bytesFor)) {}

    std::optional<std::vector<std::uint8_t>> encode(const platform::Image& image) override {
        return bytes({image.width, image.height});
    }
    std::optional<std::vector<std::uint8_t>> encodeRedrawn(const platform::Image&, int width,
                                                           int height) override {
        redraws.emplace_back(width, height);
        return bytes({width, height});
    }

    std::vector<Dimensions> redraws;

  private:
    std::optional<std::vector<std::uint8_t>> bytes(Dimensions size) {
        auto count = bytesFor_(size);
        if (!count)
            return std::nullopt;
        return std::vector<std::uint8_t>(*count, 0x5a);
    }
    std::function<std::optional<std::size_t>(Dimensions)> bytesFor_;
};

// Only the size matters to the loop; the encoder never reads the pixels.
platform::Image imageOf(int width, int height) {
    return {width, height, {}};
}

TEST(CaptureBoundedPngTest, AcceptsExactlyTheLimitAndRedrawsOneByteMore) {
    ScriptedEncoder atLimit([](Dimensions) { return pngByteLimit; });
    auto kept = boundedPngData(imageOf(1000, 800), atLimit);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->data.size(), 900'000u);
    EXPECT_TRUE(atLimit.redraws.empty());

    // One byte over: redrawn once at full size (the longer side is below
    // 1280), which here comes out smaller.
    ScriptedEncoder overLimit([first = true](Dimensions) mutable {
        auto bytes = first ? pngByteLimit + 1 : std::size_t{500};
        first = false;
        return std::optional(bytes);
    });
    auto redrawn = boundedPngData(imageOf(1000, 800), overLimit);
    ASSERT_TRUE(redrawn);
    EXPECT_EQ(overLimit.redraws, (std::vector<Dimensions>{{1000, 800}}));
    EXPECT_EQ(redrawn->data.size(), 500u);
    EXPECT_EQ(std::pair(redrawn->width, redrawn->height), Dimensions(1000, 800));
}

TEST(CaptureBoundedPngTest, ShrinksByFifteenPercentFromALongestSideOf1280) {
    ScriptedEncoder neverSmall([](Dimensions) { return std::optional(pngByteLimit * 2); });
    auto result = boundedPngData(imageOf(2560, 1600), neverSmall);
    // Factors 0.5, 0.425, 0.36124999999999996, ... as doubles (1600 times the
    // third truncates to 577); the next, about 0.222, is below 0.25.
    EXPECT_EQ(
        neverSmall.redraws,
        (std::vector<Dimensions>{{1280, 800}, {1088, 680}, {924, 577}, {786, 491}, {668, 417}}));
    ASSERT_TRUE(result);
    EXPECT_EQ(std::pair(result->width, result->height), Dimensions(668, 417));
    EXPECT_EQ(result->data.size(), pngByteLimit * 2);

    ScriptedEncoder fitsAt680([](Dimensions size) {
        return std::optional(size.second <= 680 ? std::size_t{1000} : pngByteLimit * 2);
    });
    result = boundedPngData(imageOf(2560, 1600), fitsAt680);
    EXPECT_EQ(fitsAt680.redraws, (std::vector<Dimensions>{{1280, 800}, {1088, 680}}));
    EXPECT_EQ(std::pair(result->width, result->height), Dimensions(1088, 680));
}

TEST(CaptureBoundedPngTest, SmallImagesGetNineRedrawsAtMost) {
    ScriptedEncoder neverSmall([](Dimensions) { return std::optional(pngByteLimit * 2); });
    boundedPngData(imageOf(1000, 100), neverSmall);
    ASSERT_EQ(neverSmall.redraws.size(), 9u);
    EXPECT_EQ(neverSmall.redraws.front(), Dimensions(1000, 100));
    EXPECT_EQ(neverSmall.redraws.back(), Dimensions(272, 27)); // factor about 0.2725
}

TEST(CaptureBoundedPngTest, ImagesLongerThan5120PixelsAreNeverScaled) {
    ScriptedEncoder oversized([](Dimensions) { return std::optional(pngByteLimit * 3); });
    auto result = boundedPngData(imageOf(6000, 4000), oversized);
    ASSERT_TRUE(result);
    EXPECT_TRUE(oversized.redraws.empty());
    EXPECT_EQ(std::pair(result->width, result->height), Dimensions(6000, 4000));
    EXPECT_EQ(result->data.size(), pngByteLimit * 3);
}

TEST(CaptureBoundedPngTest, SidesNeverDropBelowOnePixel) {
    ScriptedEncoder neverSmall([](Dimensions) { return std::optional(pngByteLimit * 2); });
    boundedPngData(imageOf(3, 5000), neverSmall);
    ASSERT_FALSE(neverSmall.redraws.empty());
    EXPECT_EQ(neverSmall.redraws.front(), Dimensions(1, 1280));
    for (const auto& size : neverSmall.redraws)
        EXPECT_EQ(size.first, 1);
}

TEST(CaptureBoundedPngTest, FailuresKeepTheLastGoodEncoding) {
    ScriptedEncoder firstFails([](Dimensions) { return std::optional<std::size_t>(); });
    EXPECT_FALSE(boundedPngData(imageOf(100, 100), firstFails));

    // The first redraw fails: the original encoding at the original size.
    ScriptedEncoder redrawFails([](Dimensions size) {
        return size.first == 2560 ? std::optional(pngByteLimit + 10) : std::nullopt;
    });
    auto original = boundedPngData(imageOf(2560, 1600), redrawFails);
    ASSERT_TRUE(original);
    EXPECT_EQ(std::pair(original->width, original->height), Dimensions(2560, 1600));
    EXPECT_EQ(original->data.size(), pngByteLimit + 10);

    // A later redraw fails: the previous redraw.
    ScriptedEncoder secondRedrawFails([](Dimensions size) {
        return size.first == 1088 ? std::nullopt : std::optional(pngByteLimit + size.first);
    });
    auto previous = boundedPngData(imageOf(2560, 1600), secondRedrawFails);
    ASSERT_TRUE(previous);
    EXPECT_EQ(std::pair(previous->width, previous->height), Dimensions(1280, 800));
    EXPECT_EQ(previous->data.size(), pngByteLimit + 1280);
}

} // namespace
} // namespace orvik::app
