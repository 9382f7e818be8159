#pragma once

#include "app/provider.hpp"
#include "app_test_support.hpp"
#include "sim/desktop.hpp"
#include "sim/scene_loader.hpp"
#include "sim/virtual_clock.hpp"
#include "windows_accessibility_fixture.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orvik::app::testing {

// Notes (pid 501) with one window (number 11) at (100, 200), focused on a
// text field that holds "hello" with "ell" selected. The window's elements
// are numbered in this order: 0 window, 1 button OK, 2 button Open (whose
// press fails), 3 text field, 4 password field, 5 slider, 6 checkbox, 7 scroll
// area with a page-down action, 8 button without a frame.
inline const char* const actionsScene = R"({
  "applications": [{"pid": 501, "name": "Notes", "bundleId": "com.example.notes", "active": true,
    "element": {"role": "AXApplication", "attributes": {"AXWindows": {"elements": ["win"]}},
      "children": [
      {"id": "win", "role": "AXWindow",
       "attributes": {"AXTitle": "List", "AXPosition": {"point": [100, 200]},
                      "AXSize": {"size": [400, 300]}, "AXWindowNumber": 11},
       "children": [
         {"id": "ok", "role": "AXButton", "actions": ["AXPress"],
          "attributes": {"AXTitle": "OK", "AXPosition": {"point": [110, 210]}, "AXSize": {"size": [80, 20]}}},
         {"id": "open", "role": "AXButton", "actions": ["AXPress", "AXOpen"], "actionErrors": {"AXPress": -25200},
          "attributes": {"AXTitle": "Open", "AXPosition": {"point": [200, 210]}, "AXSize": {"size": [80, 20]}}},
         {"id": "field", "role": "AXTextField", "settable": ["AXValue", "AXSelectedTextRange"],
          "attributes": {"AXTitle": "Name", "AXValue": "hello", "AXSelectedTextRange": {"range": [1, 3]},
                         "AXPosition": {"point": [110, 240]}, "AXSize": {"size": [200, 20]}}},
         {"id": "secret", "role": "AXTextField", "settable": ["AXValue", "AXSelectedTextRange"],
          "attributes": {"AXSubrole": "AXSecureTextField", "AXTitle": "Password", "AXValue": "",
                         "AXPosition": {"point": [110, 270]}, "AXSize": {"size": [200, 20]}}},
         {"id": "slider", "role": "AXSlider", "settable": ["AXValue"],
          "attributes": {"AXTitle": "Volume", "AXValue": 3, "AXPosition": {"point": [110, 300]}, "AXSize": {"size": [200, 20]}}},
         {"id": "check", "role": "AXCheckBox", "settable": ["AXValue"], "actions": ["AXPress"],
          "attributes": {"AXTitle": "Bold", "AXValue": true, "AXPosition": {"point": [320, 300]}, "AXSize": {"size": [80, 20]}}},
         {"id": "list", "role": "AXScrollArea", "actions": ["AXScrollDownByPage"],
          "attributes": {"AXDescription": "Notes list", "AXPosition": {"point": [110, 330]}, "AXSize": {"size": [300, 150]}}},
         {"id": "ghost", "role": "AXButton", "actions": ["AXPress"], "attributes": {"AXTitle": "Ghost"}}
       ]}]}}],
  "windows": [{"id": 11, "pid": 501, "title": "List", "bounds": [100, 200, 400, 300]}],
  "screens": [{"frame": [0, 0, 1440, 900]}],
  "focus": {"pid": 501, "window": "win", "element": "field"}
})";

// A provider on the actions scene. Requests take JSON text; getAppState()
// takes the snapshot that element numbers refer to.
class ActionsTest : public ::testing::Test {
  protected:
    ActionsTest() { sim::loadScene(desktop, nlohmann::json::parse(actionsScene)); }

    nlohmann::json call(const std::string& method, const std::string& params) {
        return provider.handle(method, paramsFrom(params));
    }
    nlohmann::json getAppState() { return call("getAppState", R"({"app": "Notes"})"); }
    // Runs an action right after a fresh getAppState.
    nlohmann::json act(const std::string& method, const std::string& params) {
        getAppState();
        return call(method, params);
    }
    void expectActionError(const std::string& method, const std::string& params,
                           const std::string& code, const std::string& message) {
        getAppState();
        expectProviderError([&] { call(method, params); }, code, message);
    }
    // Creating more than `count` events of a kind fails from now on.
    void failMouseEventsAfter(long count) {
        sim::EventFailures failures;
        failures.mouseAfter = count;
        desktop.setEventFailures(failures);
    }
    void failKeyboardEventsAfter(long count) {
        sim::EventFailures failures;
        failures.keyboardAfter = count;
        desktop.setEventFailures(failures);
    }
    // Posting more than `count` events to processes drops the rest from now on.
    void dropPostsToProcessesAfter(long count) {
        sim::EventFailures failures;
        failures.postsToProcessesAfter = count;
        desktop.setEventFailures(failures);
    }
    void failEventSources() {
        sim::EventFailures failures;
        failures.source = true;
        desktop.setEventFailures(failures);
    }
    std::vector<platform::Event> posted() const {
        std::vector<platform::Event> events;
        for (const auto& entry : desktop.postedEvents())
            events.push_back(entry.event);
        return events;
    }

    sim::SimDesktop desktop;
    Provider provider{desktop.platform(), {std::make_shared<RecordingLauncher>()}};
};

} // namespace orvik::app::testing
