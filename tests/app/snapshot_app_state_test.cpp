#include "app/capture/window_image_capture.hpp"
#include "app/provider.hpp"
#include "app_test_support.hpp"
#include "sim/desktop.hpp"
#include "sim/scene_loader.hpp"
#include "sim/virtual_clock.hpp"
#include "windows_accessibility_fixture.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace orvik::app {
namespace {

using namespace std::chrono_literals;
using testing::expectProviderError;
using testing::paramsFrom;

// Ids "snapshot-1", "snapshot-2", ... in order.
class CountingIds final : public SnapshotIdSource {
  public:
    std::string nextId() override { return "snapshot-" + std::to_string(++count); }
    int count = 0;
};

const char* const notesScene = R"({
  "applications": [{"pid": 501, "name": "Notes", "bundleId": "com.example.notes", "active": true,
    "element": {"role": "AXApplication", "attributes": {"AXWindows": {"elements": ["win"]}},
      "children": [
      {"id": "win", "role": "AXWindow",
       "attributes": {"AXTitle": "Shopping\nlist", "AXPosition": {"point": [120.5, 80.4]},
                      "AXSize": {"size": [640.5, 480]}, "AXWindowNumber": 11},
       "children": [
         {"id": "new", "role": "AXButton", "attributes": {"AXTitle": "New Note"}, "actions": ["AXPress"]},
         {"id": "text", "role": "AXTextArea", "attributes": {"AXValue": "Milk"}, "settable": ["AXValue"]}
       ]}]}}],
  "windows": [{"id": 11, "pid": 501, "title": "Shopping list", "bounds": [120.5, 80.4, 640.5, 480],
               "image": {"width": 1281, "height": 960}}],
  "screens": [{"frame": [0, 0, 1440, 900]}],
  "focus": {"pid": 501, "window": "win", "element": "text"}
})";

class AppStateTest : public ::testing::Test {
  protected:
    AppStateTest() {
        unsetenv(screenCaptureFrameworkVariable);
        sim::loadScene(desktop, nlohmann::json::parse(notesScene));
    }
    nlohmann::json getAppState(const std::string& params) {
        return provider.handle("getAppState", paramsFrom(params));
    }
    Snapshot current(const std::string& params) {
        const auto decoded = paramsFrom(params);
        return provider.currentSnapshot(core::decodeAppStateRequest(decoded),
                                        core::decodeRequestedElements(decoded));
    }

    sim::SimDesktop desktop;
    std::shared_ptr<testing::RecordingLauncher> launcher =
        std::make_shared<testing::RecordingLauncher>();
    std::shared_ptr<CountingIds> ids = std::make_shared<CountingIds>();
    Provider provider{desktop.platform(), {launcher, ids}};
};

TEST_F(AppStateTest, AnswersTheOutlineTheWindowAndTheScreenshot) {
    const auto result = getAppState(R"({"app": "notes"})");
    const auto& snapshot = result["snapshot"];
    EXPECT_EQ(snapshot["id"], "snapshot-1");
    EXPECT_EQ(
        snapshot["app"],
        nlohmann::json::parse(R"({"name": "Notes", "bundleId": "com.example.notes", "pid": 501})"));
    EXPECT_EQ(
        snapshot["window"],
        nlohmann::json::parse(
            R"({"id": 11, "title": "Shopping\nlist", "x": 121, "y": 80, "width": 641, "height": 480, "isMinimized": false, "isOffscreen": false,
"screenIndex": 0, "platform": {"layer": 0}})"));
    EXPECT_EQ(snapshot["coordinateSpace"], "window");
    EXPECT_EQ(snapshot["treeText"],
              "App=com.example.notes (pid 501)\n"
              "Window: \"Shopping list\", App: Notes.\n\n"
              "0 window Shopping list\n"
              "\t1 button New Note\n"
              "\t2 text area (settable), Value: Milk\n\n"
              "The focused UI element is 2 text area (settable), Value: Milk.");
    EXPECT_EQ(snapshot["elementCount"], 3);
    EXPECT_EQ(snapshot["focusedElementId"], 2);
    EXPECT_EQ(
        snapshot["truncation"],
        nlohmann::json::parse(
            R"({"truncated": false, "maxNodes": 1200, "maxDepth": 64, "maxDepthReached": false})"));
    const auto& screenshot = result["screenshot"];
    EXPECT_EQ(screenshot["format"], "png");
    EXPECT_EQ(screenshot["width"], 1281);
    EXPECT_EQ(screenshot["height"], 960);
    EXPECT_DOUBLE_EQ(screenshot["scale"].get<double>(), 1281 / 640.5);
    EXPECT_GT(screenshot["data"].get<std::string>().size(), 100u);
    EXPECT_EQ(
        result["screenshotStatus"],
        nlohmann::json::parse(
            R"({"state": "captured", "metadata": {"engine": "cgWindowList", "windowId": 11}})"));
}

TEST_F(AppStateTest, ScreenshotStatusTellsWhyThereIsNoImage) {
    auto skipped = getAppState(R"({"app": "Notes", "noScreenshot": true})");
    EXPECT_EQ(skipped["screenshot"], nullptr);
    EXPECT_EQ(skipped["screenshotStatus"],
              nlohmann::json::parse(R"({"state": "skipped", "reason": "no_screenshot_flag"})"));
    EXPECT_EQ(desktop.screenCaptureChecks(), 0);
    // Not a boolean: a screenshot is still attempted.
    EXPECT_EQ(
        getAppState(R"({"app": "Notes", "noScreenshot": "true"})")["screenshotStatus"]["state"],
        "captured");

    desktop.setWindowImage(11, nullptr);
    auto failed = getAppState(R"({"app": "Notes"})");
    EXPECT_EQ(failed["screenshot"], nullptr);
    EXPECT_EQ(failed["screenshotStatus"],
              nlohmann::json::parse(R"({"state": "failed", "code": "screenshot_failed",
                "message": "window screenshot capture returned no image; retry with --no-screenshot if accessibility state is sufficient.",
                "metadata": {"engine": "unknown", "windowId": 11}})"));

    desktop.setScreenCaptureGrant(sim::Grant{std::nullopt});
    const auto sleptBefore = desktop.clock().totalSlept();
    auto denied = getAppState(R"({"app": "Notes"})");
    EXPECT_EQ(denied["screenshotStatus"]["message"],
              "Screen Recording permission is required for OrvikTenzel Computer Use; grant "
              "permission or pass --no-screenshot to inspect accessibility state only.");
    EXPECT_EQ(desktop.clock().totalSlept() - sleptBefore, 2s);
    EXPECT_EQ(denied["snapshot"]["elementCount"], 3) << "the outline is still returned";
}

TEST_F(AppStateTest, FailuresNameWhatToDoNext) {
    expectProviderError([&] { getAppState("{}"); }, "invalid_argument", "missing app");
    expectProviderError([&] { getAppState(R"({"app": "Notes", "windowId": -1})"); },
                        "invalid_argument", "windowId is out of range");
    expectProviderError([&] { getAppState(R"({"app": "Notes", "windowId": 12})"); },
                        "window_not_found", "app 'Notes' has no on-screen window");
    desktop.setAttribute("win", ax_attribute::windowNumber, std::int64_t{99});
    desktop.setAttribute("win", ax_attribute::position, Point{900, 900});
    expectProviderError([&] { getAppState(R"({"app": "Notes", "windowId": 11})"); },
                        "window_not_found",
                        "could not match accessibility window to requested window; run "
                        "get-app-state again or retry without a window selector");
    desktop.setAccessibilityGrant(sim::Grant{std::nullopt});
    expectProviderError([&] { getAppState(R"({"app": "Notes"})"); }, "permission_denied",
                        "Accessibility permission is required for OrvikTenzel Computer Use. Run "
                        "`orvik computer permissions` or open Settings > Computer Use, grant "
                        "Accessibility to OrvikTenzel Computer Use, then retry.");
}

TEST_F(AppStateTest, RestoringTheWindowBringsTheApplicationForwardFirst) {
    getAppState(R"({"app": "Notes", "restoreWindow": true, "noScreenshot": true})");
    EXPECT_THAT(launcher->opened, ::testing::ElementsAre("com.example.notes"));
    getAppState(R"({"app": "Notes", "restoreWindow": 1, "noScreenshot": true})");
    EXPECT_EQ(launcher->opened.size(), 1u) << "only the boolean true restores";
}

TEST_F(AppStateTest, ElementNumbersAreCheckedAgainstTheLastSnapshot) {
    expectProviderError([&] { current(R"({"app": "Notes", "elementIndex": 1})"); },
                        "element_not_found",
                        "element indexes require a fresh get-app-state snapshot for this "
                        "app/window");
    // The failed check still left a fresh snapshot: a retry passes.
    EXPECT_EQ(current(R"({"app": "NOTES", "elementIndex": 1.9})").id, "snapshot-2");
    EXPECT_EQ(current(R"({"app": "Notes"})").screenshotStatus.state,
              ScreenshotStatus::State::skipped);

    expectProviderError([&] { current(R"({"app": "Notes", "elementIndex": 7})"); },
                        "element_not_found",
                        "element 7 is stale; run get-app-state again and use a fresh element "
                        "index");
    expectProviderError([&] { current(R"({"app": "Notes", "toElementIndex": 1e30})"); },
                        "invalid_argument", "toElementIndex is out of range");

    // Typing changes the value, not what the element is.
    desktop.setAttribute("text", ax_attribute::value, "Milk, eggs", true);
    EXPECT_NO_THROW(current(R"({"app": "Notes", "fromElementIndex": 2, "elementIndex": "x"})"));
    desktop.setAttribute("new", ax_attribute::title, "Delete Note");
    expectProviderError([&] { current(R"({"app": "Notes", "elementIndex": 1})"); },
                        "element_not_found",
                        "element 1 changed since the last snapshot; run get-app-state again and "
                        "use a fresh element index");
    // Other namespaces have not seen this application.
    expectProviderError([&] { current(R"({"app": "Notes", "session": "S", "elementIndex": 1})"); },
                        "element_not_found",
                        "element indexes require a fresh get-app-state snapshot for this "
                        "app/window");
}

TEST_F(AppStateTest, SnapshotsOlderThanTwoMinutesAreForgotten) {
    getAppState(R"({"app": "Notes", "noScreenshot": true})");
    desktop.clock().advance(121s);
    expectProviderError([&] { current(R"({"app": "Notes", "elementIndex": 0})"); },
                        "element_not_found",
                        "element indexes require a fresh get-app-state snapshot for this "
                        "app/window");
}

TEST(AppStateHeader, AnApplicationWithoutBundleIdIsNamedWithUnderscores) {
    sim::SimDesktop desktop;
    sim::loadScene(desktop, nlohmann::json::parse(R"({
      "applications": [{"pid": 42, "name": "Foo Bar", "element": {"attributes": {"AXWindows": {"elements": ["w"]}}, "children": [
        {"id": "w", "role": "AXWindow", "actions": ["AXZoomWindow"],
         "attributes": {"AXPosition": {"point": [0, 0]}, "AXSize": {"size": [300, 200]}}}]}}],
      "windows": [{"id": 5, "pid": 42, "bounds": [0, 0, 300, 200]}],
      "focus": {"pid": 42, "window": "w"}})"));
    Provider provider(desktop.platform(), {std::make_shared<testing::RecordingLauncher>(),
                                           std::make_shared<CountingIds>()});
    const auto result = provider.handle("getAppState", paramsFrom(R"({"app": "pid:42"})"));
    EXPECT_EQ(result["snapshot"]["treeText"],
              "App=Foo_Bar (pid 42)\nWindow: \"Foo Bar\", App: Foo Bar.\n\n"
              "0 window, Secondary Actions: zoom the window\n\nNo UI element is currently "
              "focused.");
    EXPECT_EQ(result["snapshot"]["focusedElementId"], nullptr);
}

} // namespace
} // namespace orvik::app
