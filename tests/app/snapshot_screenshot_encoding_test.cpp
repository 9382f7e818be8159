#include "app/capture/window_image_capture.hpp"
#include "app/provider.hpp"
#include "app_test_support.hpp"
#include "sim/desktop.hpp"
#include "sim/scene_loader.hpp"
#include "support/forwarding_accessibility.hpp"
#include "windows_accessibility_fixture.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <latch>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

namespace orvik::app {
namespace {

using testing::paramsFrom;

const char* const buttonWindowScene = R"({
  "applications": [{"pid": 610, "name": "Pad", "bundleId": "com.example.pad", "active": true,
    "element": {"role": "AXApplication", "attributes": {"AXWindows": {"elements": ["win"]}},
      "children": [
      {"id": "win", "role": "AXWindow",
       "attributes": {"AXTitle": "Pad", "AXPosition": {"point": [0, 0]},
                      "AXSize": {"size": [64, 48]}, "AXWindowNumber": 21},
       "children": [
         {"id": "go", "role": "AXButton", "attributes": {"AXTitle": "Go"}, "actions": ["AXPress"]}
       ]}]}}],
  "windows": [{"id": 21, "pid": 610, "title": "Pad", "bounds": [0, 0, 64, 48],
               "image": {"width": 64, "height": 48}}],
  "screens": [{"frame": [0, 0, 1440, 900]}],
  "focus": {"pid": 610, "window": "win", "element": "go"}
})";

// The real encoder, noting which thread it ran on; it can be made to wait
// for a latch first, or to throw.
class WatchedEncoder final : public PngEncoder {
  public:
    std::optional<std::vector<std::uint8_t>> encode(const platform::Image& image) override {
        thread = std::this_thread::get_id();
        if (waitFor)
            waitFor->wait();
        if (failure)
            throw std::runtime_error(*failure);
        auto png = real_.encode(image);
        finished = true;
        return png;
    }
    std::optional<std::vector<std::uint8_t>> encodeRedrawn(const platform::Image& image, int width,
                                                           int height) override {
        return real_.encodeRedrawn(image, width, height);
    }

    std::optional<std::thread::id> thread;
    std::latch* waitFor = nullptr;
    std::optional<std::string> failure;
    std::atomic<bool> finished = false;

  private:
    PixmanPngEncoder real_;
};

// A node reader whose reads throw, once it has let `thrown` go.
class ThrowingNodeReader final : public platform::NodeReader {
  public:
    explicit ThrowingNodeReader(std::latch& thrown) : thrown_(thrown) {}

    const platform::NodeFacts& read(const platform::Element&, platform::NodeFactSet) override {
        if (!thrown_.try_wait())
            thrown_.count_down();
        throw std::runtime_error("the application's bridge broke");
    }
    bool outOfTime() override { return false; }
    std::int64_t unansweredReads() const override { return 0; }

  private:
    std::latch& thrown_;
};

// The desktop's accessibility, except that the node reader, which only the
// outline's walk opens, throws on its first read.
class ThrowingOutlineReads final : public orvik::testing::ForwardingAccessibility {
  public:
    using ForwardingAccessibility::ForwardingAccessibility;

    std::unique_ptr<platform::NodeReader> openNodeReader(const platform::NodeReadLimits&) override {
        return std::make_unique<ThrowingNodeReader>(thrown);
    }

    std::latch thrown{1};
};

platform::Platform withAccessibility(platform::Platform base, platform::Accessibility& ax) {
    return {ax,
            base.windowServer,
            base.events,
            base.screenCapture,
            base.workspace,
            base.processes,
            base.screens,
            base.pasteboard,
            base.clock,
            base.application,
            base.userInterface};
}

class ScreenshotEncodingTest : public ::testing::Test {
  protected:
    ScreenshotEncodingTest() {
        unsetenv(screenCaptureFrameworkVariable);
        sim::loadScene(desktop, nlohmann::json::parse(buttonWindowScene));
    }
    ProviderServices services() {
        return {std::make_shared<testing::RecordingLauncher>(),
                std::make_shared<RandomUuidSource>(), encoder};
    }

    sim::SimDesktop desktop;
    std::shared_ptr<WatchedEncoder> encoder = std::make_shared<WatchedEncoder>();
};

TEST_F(ScreenshotEncodingTest, TheScreenshotIsEncodedOnAThreadOfItsOwnOnlyWhenWanted) {
    Provider provider{desktop.platform(), services()};
    const auto withScreenshot = provider.handle("getAppState", paramsFrom(R"({"app": "pad"})"));
    EXPECT_EQ(withScreenshot["screenshotStatus"]["state"], "captured");
    EXPECT_EQ(withScreenshot["screenshot"]["width"], 64);
    ASSERT_TRUE(encoder->thread);
    EXPECT_NE(*encoder->thread, std::this_thread::get_id());

    encoder->thread.reset();
    const auto without =
        provider.handle("getAppState", paramsFrom(R"({"app": "pad", "noScreenshot": true})"));
    EXPECT_EQ(without["screenshotStatus"]["state"], "skipped");
    EXPECT_FALSE(encoder->thread);
}

TEST_F(ScreenshotEncodingTest, AnEncoderThatThrowsFailsTheRequestWithItsError) {
    encoder->failure = "no memory for the screenshot";
    Provider provider{desktop.platform(), services()};
    try {
        provider.handle("getAppState", paramsFrom(R"({"app": "pad"})"));
        FAIL() << "the request succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "no memory for the screenshot");
    }
}

// The encoding is still running when the walk throws; the request ends only
// once it is over. Repeated, so that an encoding left running is caught.
TEST_F(ScreenshotEncodingTest, AnOutlineReadThatThrowsEndsTheRequestAfterTheEncoding) {
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        ThrowingOutlineReads ax(desktop.platform().accessibility);
        auto watched = std::make_shared<WatchedEncoder>();
        watched->waitFor = &ax.thrown;
        encoder = watched;
        Provider provider{withAccessibility(desktop.platform(), ax), services()};
        EXPECT_THROW(provider.handle("getAppState", paramsFrom(R"({"app": "pad"})")),
                     std::runtime_error);
        EXPECT_TRUE(watched->finished);
    }
}

} // namespace
} // namespace orvik::app
