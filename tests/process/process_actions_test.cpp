#include "process/sim_provider_test.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace orvik::testing {
namespace {

using nlohmann::json;

// Notes (focused, window 11 at (10, 20)) numbers: 0 window, 1 button OK,
// 2 text field holding "hello" (focused), 3 slider, 4 scroll area, 5 button
// without a frame. Mail has a window that is not focused. When the field is
// not writable, writing its value is refused.
json actionScene(bool writableField) {
    auto parsed = json::parse(R"({
      "applications": [
        {"pid": 501, "name": "Notes", "bundleId": "com.example.notes", "active": true,
         "element": {"role": "AXApplication", "attributes": {"AXWindows": {"elements": ["win"]}},
          "children": [
           {"id": "win", "role": "AXWindow",
            "attributes": {"AXTitle": "List", "AXPosition": {"point": [10, 20]},
                           "AXSize": {"size": [400, 300]}, "AXWindowNumber": 11},
            "children": [
              {"id": "ok", "role": "AXButton", "actions": ["AXPress"],
               "attributes": {"AXTitle": "OK", "AXPosition": {"point": [20, 30]}, "AXSize": {"size": [80, 20]}}},
              {"id": "field", "role": "AXTextField", "settable": ["AXValue", "AXSelectedTextRange"],
               "attributes": {"AXTitle": "Name", "AXValue": "hello", "AXSelectedTextRange": {"range": [1, 3]},
                              "AXPosition": {"point": [20, 60]}, "AXSize": {"size": [200, 20]}}},
              {"id": "slider", "role": "AXSlider", "settable": ["AXValue"],
               "attributes": {"AXTitle": "Volume", "AXValue": 3, "AXPosition": {"point": [20, 90]}, "AXSize": {"size": [200, 20]}}},
              {"id": "list", "role": "AXScrollArea", "actions": ["AXScrollDownByPage"],
               "attributes": {"AXDescription": "Items", "AXPosition": {"point": [20, 120]}, "AXSize": {"size": [300, 150]}}},
              {"id": "ghost", "role": "AXButton", "actions": ["AXPress"], "attributes": {"AXTitle": "Ghost"}}
            ]}]}},
        {"pid": 502, "name": "Mail",
         "element": {"attributes": {"AXWindows": {"elements": ["mail-window"]}}, "children": [
           {"id": "mail-window", "role": "AXWindow", "attributes": {"AXTitle": "Inbox",
            "AXPosition": {"point": [500, 20]}, "AXSize": {"size": [300, 300]}, "AXWindowNumber": 21}}]}}
      ],
      "windows": [
        {"id": 11, "pid": 501, "title": "List", "bounds": [10, 20, 400, 300]},
        {"id": 21, "pid": 502, "title": "Inbox", "bounds": [500, 20, 300, 300]}
      ],
      "screens": [{"frame": [0, 0, 1440, 900]}],
      "pasteboard": [[["public.utf8-plain-text", "kept"], ["public.html", "<i>kept</i>"]]],
      "focus": {"pid": 501, "window": "win", "element": "field"}
    })");
    if (!writableField)
        parsed["applications"][0]["element"]["children"][0]["children"][1]["writeErrors"] = {
            {"AXValue", -25200}};
    return parsed;
}

// The provider on the scene above, after one observation of Notes.
class ActionsProcessTest : public SimProviderTest {
  protected:
    ActionsProcessTest() : SimProviderTest("Actions-Token") {}

    void start(bool writableField) {
        startOnScene(actionScene(writableField));
        if (HasFatalFailure())
            return;
        ASSERT_EQ(call("getAppState", {{"app", "Notes"}, {"noScreenshot", true}})["ok"], true);
    }
    // The "action" object of a successful action on Notes.
    json action(const std::string& method, json params) {
        params["app"] = "Notes";
        params["noScreenshot"] = true;
        const auto reply = call(method, params);
        EXPECT_EQ(reply["ok"], true) << method << ": " << reply.dump();
        lastTree = reply["result"]["snapshot"]["treeText"].is_string()
                       ? reply["result"]["snapshot"]["treeText"].get<std::string>()
                       : "";
        return reply["result"]["action"];
    }
    // The error object of a failing action.
    json error(const std::string& method, json params) {
        if (!params.contains("app"))
            params["app"] = "Notes";
        const auto reply = call(method, params);
        EXPECT_EQ(reply["ok"], false) << method << ": " << reply.dump();
        return reply["error"];
    }
    static json failure(const std::string& code, const std::string& message) {
        return {{"code", code}, {"message", message}};
    }

    std::string lastTree;
};

TEST_F(ActionsProcessTest, EveryActionAnswersWithHowItWasDoneAndAFreshObservation) {
    start(true);
    EXPECT_EQ(action("click", {{"elementIndex", 1}}),
              json::parse(R"({"path": "accessibility", "actionName": "AXPress",
                "fallbackReason": null, "targetWindowId": 11})"));
    EXPECT_EQ(action("click", {{"elementIndex", 1}, {"clickCount", 2}})["fallbackReason"],
              "actionUnsupported");
    EXPECT_EQ(action("click", {{"x", 5}, {"y", 5}, {"mouseButton", "right"}})["path"], "synthetic");
    EXPECT_EQ(error("click", {{"x", 5}, {"y", 5}, {"clickCount", 4}}),
              failure("invalid_argument", "clickCount must be at most 3"));
    EXPECT_EQ(error("click", {{"elementIndex", 5}, {"clickCount", 2}}),
              failure("element_not_clickable", "element 5 has no clickable frame"));

    EXPECT_EQ(action("typeText", {{"text", "EY"}})["verification"],
              json::parse(R"({"state": "verified", "property": "focusedText", "expected": "EY",
                "actualPreview": "hEYo"})"));
    EXPECT_NE(lastTree.find("Value: hEYo"), std::string::npos) << lastTree;
    EXPECT_EQ(action("pasteText", {{"text", "!"}})["actionName"], "AXReplaceSelection");
    EXPECT_EQ(action("hotkey", {{"keys", "cmd+a"}})["actionName"], "AXSelectAll");
    EXPECT_EQ(action("hotkey", {{"keys", "cmd+shift+z"}})["actionName"], "hotkey");
    EXPECT_EQ(action("pressKey", {{"key", "return"}})["actionName"], "pressKey");
    EXPECT_EQ(error("pressKey", {{"key", "f5"}}),
              failure("invalid_argument", "unsupported key 'f5'"));
    EXPECT_EQ(error("typeText", {{"app", "Mail"}, {"text", "x"}}),
              failure("window_not_focused",
                      "keyboard input requires the target Mail window to be focused; retry with "
                      "--restore-window or use set-value for editable elements"));

    EXPECT_EQ(action("setValue", {{"elementIndex", 3}, {"value", "7"}})["verification"],
              json::parse(R"({"state": "verified", "property": "value", "expected": "7",
                "actualPreview": "7"})"));
    EXPECT_NE(lastTree.find("slider (settable) Volume, Value: 7"), std::string::npos) << lastTree;
    EXPECT_EQ(error("setValue", {{"elementIndex", 1}, {"value", "x"}}),
              failure("value_not_settable", "element 1 is not settable"));

    EXPECT_EQ(action("performSecondaryAction",
                     {{"elementIndex", 4}, {"action", "scroll down"}})["actionName"],
              "AXScrollDownByPage");
    EXPECT_EQ(
        error("performSecondaryAction", {{"elementIndex", 4}, {"action", "zoom"}}),
        failure("action_not_supported", "'zoom' is not a valid secondary action for element 4"));

    EXPECT_EQ(action("scroll", {{"elementIndex", 4}, {"direction", "down"}})["path"],
              "accessibility");
    EXPECT_EQ(
        action("scroll",
               {{"elementIndex", 4}, {"direction", "down"}, {"pages", 1.5}})["fallbackReason"],
        "actionUnsupported");
    EXPECT_EQ(error("scroll", {{"x", 1}, {"y", 1}, {"direction", "sideways"}}),
              failure("invalid_argument", "unsupported scroll direction: sideways"));

    EXPECT_EQ(action("drag", {{"fromElementIndex", 1}, {"toElementIndex", 3}})["path"],
              "synthetic");
    EXPECT_EQ(error("drag", {{"fromElementIndex", 1}}),
              failure("invalid_argument", "missing fromX"));
    EXPECT_EQ(error("drag", {{"fromElementIndex", 9}, {"toElementIndex", 1}}),
              failure("element_not_found",
                      "element 9 is stale; run get-app-state again and use a fresh element index"));
}

TEST_F(ActionsProcessTest, TextFallsBackToKeysAndThePasteboardWhenTheFieldRefusesTheWrite) {
    start(false);
    EXPECT_EQ(action("typeText", {{"text", "hi"}}),
              json::parse(R"({"path": "synthetic", "actionName": "typeText",
                "fallbackReason": null, "targetWindowId": 11, "verification": {
                "state": "unverified", "reason": "synthetic_input", "expected": null,
                "actualPreview": null}})"));
    EXPECT_EQ(action("pasteText", {{"text", "hi"}})["verification"]["reason"], "clipboard_paste");
    EXPECT_EQ(error("pasteText", {{"text", ""}}), failure("invalid_argument", "missing text"));
}

} // namespace
} // namespace orvik::testing
