#include "app/capture/blocking_async.hpp"
#include "app/capture/window_image_capture.hpp"
#include "app/windows/window_resolution.hpp"
#include "app_test_support.hpp"
#include "sim/desktop.hpp"
#include "sim/scene_image.hpp"

#include <cstdlib>
#include <stdexcept>

namespace orvik::app {
namespace {

using sim::CaptureBehaviour;

class CaptureWindowImageTest : public ::testing::Test {
  protected:
    static constexpr std::uint32_t windowId = 77;

    CaptureWindowImageTest() {
        desktop.setWindowImage(windowId, sim::makeImage(40, 30, {10, 20, 30, 255}));
        desktop.setScreens({{{0, 0, 1440, 900}, {}, 2, 1}, {{1440, 0, 1000, 800}, {}, 3, 2}}, 1);
    }
    ~CaptureWindowImageTest() override { unsetenv(screenCaptureFrameworkVariable); }

    void select(const char* value) { setenv(screenCaptureFrameworkVariable, value, 1); }
    void frameworkBehaves(CaptureBehaviour content, CaptureBehaviour image,
                          std::optional<std::vector<std::uint32_t>> shareable = std::nullopt) {
        desktop.setScreenCapture({content, image, std::move(shareable)});
    }
    std::string engine(Rect bounds = {10, 10, 500, 400}) {
        auto captured = captureWindowImage(desktop.platform(), windowId, bounds);
        if (!captured)
            return "(none)";
        EXPECT_EQ(captured->image->width, 40);
        return captured->engine;
    }

    sim::SimDesktop desktop;
};

TEST_F(CaptureWindowImageTest, OnlyExactlyOneSelectsTheFramework) {
    EXPECT_EQ(engine(), "cgWindowList");
    for (const char* value : {"true", "yes", " 1", "01", ""}) {
        select(value);
        EXPECT_EQ(engine(), "cgWindowList") << value;
    }
    EXPECT_TRUE(desktop.screenCaptureRequests().empty());
    select("1");
    EXPECT_EQ(engine(), "screenCaptureKit");
}

TEST_F(CaptureWindowImageTest, FrameworkOutputIsSizedAtTheIntersectedScreensScale) {
    select("1");
    const struct {
        Rect bounds;
        long width, height;
    } cases[] = {
        {{10, 10, 500, 400.2}, 1000, 801}, // first screen, scale 2
        {{1500, 10, 100, 100}, 300, 300},  // second screen, scale 3
        {{9000, 9000, 100, 50}, 300, 150}, // no screen: the main screen's scale
        {{10, 10, 0.1, 0}, 1, 1},          // at least one pixel
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine(c.bounds), "screenCaptureKit");
    desktop.setScreens({}, std::nullopt);
    EXPECT_EQ(engine({0, 0, 100, 50}), "screenCaptureKit"); // no screens at all: 2

    const auto requests = desktop.screenCaptureRequests();
    ASSERT_EQ(requests.size(), 5u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(requests[i].configuration.width, cases[i].width) << i;
        EXPECT_EQ(requests[i].configuration.height, cases[i].height) << i;
    }
    EXPECT_EQ(requests[4].configuration.width, 200);
    const auto& settings = requests[0].configuration;
    EXPECT_EQ(requests[0].windowId, windowId);
    EXPECT_TRUE(settings.scalesToFit && settings.preservesAspectRatio &&
                settings.ignoreShadowsSingleWindow && settings.ignoreGlobalClipSingleWindow);
    EXPECT_FALSE(settings.showsCursor);
}

TEST_F(CaptureWindowImageTest, EveryFrameworkFailureFallsBackToTheWindowServer) {
    select("1");
    const struct {
        CaptureBehaviour content, image;
        std::optional<std::vector<std::uint32_t>> shareable;
    } cases[] = {
        {CaptureBehaviour::answers, CaptureBehaviour::answers, std::vector<std::uint32_t>{5}},
        {CaptureBehaviour::fails, CaptureBehaviour::answers, std::nullopt},
        {CaptureBehaviour::empty, CaptureBehaviour::answers, std::nullopt},
        {CaptureBehaviour::answers, CaptureBehaviour::fails, std::nullopt},
        {CaptureBehaviour::answers, CaptureBehaviour::empty, std::nullopt},
    };
    for (const auto& c : cases) {
        frameworkBehaves(c.content, c.image, c.shareable);
        EXPECT_EQ(engine(), "cgWindowList");
    }
}

TEST_F(CaptureWindowImageTest, AHangingFrameworkTimesOutToTheWindowServer) {
    select("1");
    frameworkBehaves(CaptureBehaviour::answers, CaptureBehaviour::hangs);
    EXPECT_EQ(engine(), "cgWindowList");
    ASSERT_EQ(desktop.screenCaptureRequests().size(), 1u);
}

TEST(CaptureBlockingAsyncTest, AnswersTheValueRethrowsTheErrorOrTimesOut) {
    using namespace std::chrono_literals;
    const auto timedOut = core::ProviderError::coded(core::ErrorCode::actionTimeout, "too slow");
    EXPECT_EQ(BlockingAsync::run<int>(1s, timedOut, [](const auto& box) { box->succeed(7); }), 7);
    EXPECT_THROW(BlockingAsync::run<int>(1s, timedOut,
                                         [](const auto& box) {
                                             box->fail(std::make_exception_ptr(
                                                 std::runtime_error("capture failed")));
                                         }),
                 std::runtime_error);
    // An operation that never completes its box.
    testing::expectProviderError(
        [&] { BlockingAsync::run<int>(50ms, timedOut, [](const auto&) {}); }, "action_timeout",
        "too slow");
}

TEST(ResolveWindowCapture, ChoosesByIdByIndexElseTheBest) {
    const std::vector<core::WindowCandidate> candidates = {
        {77, 0, {10, 10, 500, 400}, "Doc", 1.0, true, 1},
        {78, 0, {10, 10, 300, 200}, std::nullopt, 1.0, true, 1}};
    auto best = resolveWindowCapture(candidates, std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->windowId, 77u);
    EXPECT_EQ(best->title, "Doc");

    auto byId = resolveWindowCapture(candidates, std::nullopt, 78, std::nullopt);
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->bounds, (Rect{10, 10, 300, 200}));
    EXPECT_EQ(byId->title, std::nullopt);

    EXPECT_FALSE(resolveWindowCapture(candidates, std::nullopt, std::nullopt, 2));
}

} // namespace
} // namespace orvik::app
