#include "process/sim_provider_test.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace orvik::testing {
namespace {

using nlohmann::json;

// Notes has a window with an image, Calculator one without.
json notesAndCalculatorScene(bool screenRecording) {
    auto parsed = json::parse(R"({
      "applications": [
        {"pid": 501, "name": "Notes", "bundleId": "com.example.notes", "active": true,
         "element": {"role": "AXApplication",
          "attributes": {"AXWindows": {"elements": ["notes-window"]}}, "children": [
           {"id": "notes-window", "role": "AXWindow",
            "attributes": {"AXTitle": "List", "AXPosition": {"point": [10.5, 20]},
                           "AXSize": {"size": [300, 200]}, "AXWindowNumber": 11},
            "children": [{"id": "ok", "role": "AXButton", "attributes": {"AXTitle": "OK"},
                          "actions": ["AXPress"]}]}]}},
        {"pid": 502, "name": "Calculator",
         "element": {"attributes": {"AXWindows": {"elements": ["calc-window"]}}, "children": [
           {"id": "calc-window", "role": "AXWindow", "attributes": {"AXTitle": "Calc",
            "AXPosition": {"point": [400, 20]}, "AXSize": {"size": [200, 200]}}}]}}
      ],
      "windows": [
        {"id": 11, "pid": 501, "title": "List", "bounds": [10.5, 20, 300, 200],
         "image": {"width": 600, "height": 400}},
        {"id": 21, "pid": 502, "title": "Calc", "bounds": [400, 20, 200, 200]}
      ],
      "screens": [{"frame": [0, 0, 1440, 900], "scale": 2}],
      "focus": {"pid": 501, "window": "notes-window", "element": "ok"}
    })");
    parsed["screenRecording"] = screenRecording;
    return parsed;
}

class AppStateProcessTest : public SimProviderTest {
  protected:
    AppStateProcessTest() : SimProviderTest("App-State-Token") {}

    void start(bool screenRecording) { startOnScene(notesAndCalculatorScene(screenRecording)); }
};

TEST_F(AppStateProcessTest, AnswersOutlineWindowAndEachScreenshotStatus) {
    start(true);
    const auto captured = call("getAppState", {{"app", "notes"}});
    ASSERT_EQ(captured["ok"], true) << captured.dump();
    const auto& result = captured["result"];
    EXPECT_EQ(result["snapshot"]["treeText"],
              "App=com.example.notes (pid 501)\nWindow: \"List\", App: Notes.\n\n0 window List\n"
              "\t1 button OK\n\nThe focused UI element is 1 button OK.");
    EXPECT_EQ(result["snapshot"]["elementCount"], 2);
    EXPECT_EQ(result["snapshot"]["focusedElementId"], 1);
    EXPECT_EQ(result["snapshot"]["window"]["x"], 11);
    EXPECT_EQ(result["snapshot"]["truncation"]["maxNodes"], 1200);
    EXPECT_EQ(result["snapshot"]["id"].get<std::string>().size(), 36u);
    EXPECT_EQ(result["screenshot"]["width"], 600);
    EXPECT_EQ(result["screenshot"]["scale"], 2.0);
    EXPECT_EQ(result["screenshotStatus"]["state"], "captured");
    EXPECT_EQ(result["screenshotStatus"]["metadata"]["windowId"], 11);

    const auto skipped = call("getAppState", {{"app", "Notes"}, {"noScreenshot", true}});
    EXPECT_EQ(skipped["result"]["screenshot"], nullptr);
    EXPECT_EQ(skipped["result"]["screenshotStatus"],
              json({{"state", "skipped"}, {"reason", "no_screenshot_flag"}}));
    EXPECT_NE(skipped["result"]["snapshot"]["id"], result["snapshot"]["id"]);

    const auto noImage = call("getAppState", {{"app", "Calculator"}});
    EXPECT_EQ(noImage["result"]["screenshotStatus"]["message"],
              "window screenshot capture returned no image; retry with --no-screenshot if "
              "accessibility state is sufficient.");
    EXPECT_EQ(noImage["result"]["snapshot"]["treeText"],
              "App=Calculator (pid 502)\nWindow: \"Calc\", App: Calculator.\n\n0 window Calc\n\n"
              "No UI element is currently focused.");

    const auto missing = call("getAppState", {{"app", "Mail"}});
    EXPECT_EQ(missing["error"],
              json({{"code", "app_not_found"}, {"message", "app 'Mail' not found"}}));
    const auto badWindow = call("getAppState", {{"app", "Notes"}, {"windowIndex", 3}});
    EXPECT_EQ(badWindow["error"], json({{"code", "window_not_found"},
                                        {"message", "app 'Notes' has no on-screen window"}}));
}

TEST_F(AppStateProcessTest, WithoutScreenRecordingTheOutlineStillComes) {
    start(false);
    const auto reply = call("getAppState", {{"app", "Notes"}});
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    EXPECT_EQ(reply["result"]["screenshot"], nullptr);
    EXPECT_EQ(reply["result"]["screenshotStatus"],
              json({{"state", "failed"},
                    {"code", "screenshot_failed"},
                    {"message", "Screen Recording permission is required for OrvikTenzel "
                                "Computer Use; grant permission or pass --no-screenshot to "
                                "inspect accessibility state only."},
                    {"metadata", {{"engine", "unknown"}, {"windowId", 11}}}}));
    EXPECT_EQ(reply["result"]["snapshot"]["elementCount"], 2);
}

} // namespace
} // namespace orvik::testing
