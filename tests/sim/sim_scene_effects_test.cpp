/*
 * Loads a scene from JSON and checks that its triggers react to presses, writes, posted events and
 * window queries. Each test acts through the platform interface and then reads the changed state
 * back through DesktopProbe. Triggers count what happens to them, so the order and number of calls
 * in a test decide when an effect runs. The last test loads the JSON example out of the format's
 * documentation, so the two cannot drift apart unnoticed.
 */
#include "common/ax_names.hpp"
#include "sim/desktop.hpp"
#include "sim/desktop_probe.hpp"
#include "sim/scene_loader.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace orvik::sim {
namespace {

using platform::AXError;
using platform::Value;
using testing::DesktopProbe;

// The scene that docs/scene-format.md shows: a button that changes a label,
// a text field and a slider that take values, fields that keep less than
// they are given, and a trigger of every effect.
class SceneEffectsTest : public ::testing::Test {
  protected:
    // The test framework builds the fixture anew for each test, so values, focus and trigger
    // counts start fresh.
    SceneEffectsTest() {
        loadSceneFile(desktop, std::string(ORVIK_SOURCE_DIR) + "/tests/sim/scenes/effects.json");
    }
    // The handle is made straight from the id, with no walk through the element tree and so no
    // extra calls that a trigger could count.
    AXError write(const ElementId& id, const Value& value) {
        return probe.ax().setAttributeValue(DesktopProbe::handle(id), ax_attribute::value, value);
    }
    AXError press(const ElementId& id, const char* action) {
        return probe.ax().performAction(DesktopProbe::handle(id), action);
    }
    void postMouseUp() {
        auto& events = desktop.platform().events;
        events.post(platform::EventTap::hid,
                    *events.createMouseEvent(nullptr, platform::MouseEventType::leftMouseUp,
                                             {200, 200}, platform::MouseButton::left));
    }
    void postKey(bool down) {
        auto& events = desktop.platform().events;
        events.post(platform::EventTap::hid, *events.createKeyboardEvent(nullptr, 0, down));
    }

    SimDesktop desktop;
    // Holds a reference to the desktop, which therefore has to be declared first.
    DesktopProbe probe{desktop};
};

TEST_F(SceneEffectsTest, AButtonChangesALabelAndFieldsTakeTheirValues) {
    EXPECT_EQ(probe.text("status", ax_attribute::value), "Not saved");
    EXPECT_EQ(press("save", ax_action::press), AXError::success);
    EXPECT_EQ(probe.text("status", ax_attribute::value), "Saved");

    EXPECT_EQ(write("title", "Groceries"), AXError::success);
    EXPECT_EQ(probe.text("title", ax_attribute::value), "Groceries");
    EXPECT_EQ(write("zoom", std::int64_t{150}), AXError::success);
    EXPECT_EQ(*probe.read("zoom", ax_attribute::value).value()->get<std::int64_t>(), 150);
}

// Each write reports success although another value is kept: "1234" reads back as "123", "other"
// as "fixed" and 3 as 10. Only a read after the write shows what an element really holds.
TEST_F(SceneEffectsTest, ReadBackKeysMakeWritesReadBackDifferently) {
    EXPECT_EQ(write("code", "1234"), AXError::success);
    EXPECT_EQ(probe.text("code", ax_attribute::value), "123");
    EXPECT_EQ(write("locked", "other"), AXError::success);
    EXPECT_EQ(probe.text("locked", ax_attribute::value), "fixed");
    EXPECT_EQ(write("stepper", std::int64_t{3}), AXError::success);
    EXPECT_EQ(*probe.read("stepper", ax_attribute::value).value()->get<std::int64_t>(), 10);
}

TEST_F(SceneEffectsTest, EventTriggersCountTheirNthEventAndRepeatWhenAsked) {
    postMouseUp();
    // The first mouse-up changes nothing; the trigger waits for the second, which brings window 12
    // to the front and the focus to the palette.
    EXPECT_EQ(probe.windowNumbers(), (std::vector<std::int64_t>{11, 12}));
    postMouseUp(); // the second one
    EXPECT_EQ(probe.windowNumbers(), (std::vector<std::int64_t>{12, 11}));
    EXPECT_EQ(probe.referent(systemWideId, ax_attribute::focusedWindow), "palette");

    // A key-up does not set off the key-down trigger, so the focus is still on the title.
    postKey(false);
    EXPECT_EQ(probe.referent(applicationElementId(501), ax_attribute::focusedUIElement), "title");
    postKey(true);
    EXPECT_EQ(probe.referent(applicationElementId(501), ax_attribute::focusedUIElement), "zoom");
    // Puts the focus back by hand, as a second move to the zoom slider could not be seen
    // otherwise.
    desktop.setFocus(501, "notes-window", "title");
    postKey(true); // repeating: every later key-down moves the focus again
    EXPECT_EQ(probe.referent(applicationElementId(501), ax_attribute::focusedUIElement), "zoom");
}

// The effect runs after the answer is given. The second question about window 12 is still answered
// false, and only the third sees it in front; the questions about window 11 do not count towards
// it.
TEST_F(SceneEffectsTest, AWindowComesInFrontAfterItWasAskedAboutTwice) {
    auto& server = desktop.platform().windowServer;
    EXPECT_EQ(server.isInFrontAndFocused(11), true);
    EXPECT_EQ(server.isInFrontAndFocused(12), false);
    EXPECT_EQ(server.isInFrontAndFocused(12), false); // raised once answered
    EXPECT_EQ(server.isInFrontAndFocused(12), true);
    EXPECT_EQ(server.isInFrontAndFocused(11), false);
    EXPECT_EQ(probe.frontmost(), 502);
}

TEST_F(SceneEffectsTest, ACallTriggerRunsItsEffectsInOrder) {
    // The refused cancel counts towards the trigger, so the press after it sets off the effects
    // and fails, where the same press succeeds in the first test.
    EXPECT_EQ(press("save", ax_action::cancel), AXError::actionUnsupported); // still a call
    EXPECT_EQ(press("save", ax_action::press), AXError::invalidUIElement);
    EXPECT_EQ(probe.referent(applicationElementId(501), ax_attribute::focusedWindow), "<no value>");
    EXPECT_EQ(probe.windowNumbers(), (std::vector<std::int64_t>{11}));
    // The workspace and the system-wide element have to agree on the active application.
    EXPECT_EQ(probe.frontmost(), 502);
    EXPECT_EQ(probe.referent(systemWideId, ax_attribute::focusedApplication),
              applicationElementId(502));
}

// The example of the scene format's documentation loads and does what it says.
TEST(SceneFormatExampleTest, TheDocumentedExampleLoadsAndReacts) {
    std::ifstream file(std::string(ORVIK_SOURCE_DIR) + "/docs/scene-format.md");
    std::stringstream text;
    text << file.rdbuf();
    const auto document = text.str();
    // Takes the first JSON block. The opening fence with its line break is 8 characters long, so
    // the body starts at start + 8 and is end - start - 8 long: with the fences at 100 and 500,
    // that is 392 characters from 108.
    const auto start = document.find("```json\n");
    // A file that could not be opened gives an empty text and stops here, before the parser sees
    // it.
    ASSERT_NE(start, std::string::npos);
    const auto end = document.find("```", start + 8);
    ASSERT_NE(end, std::string::npos);
    SimDesktop desktop;
    loadScene(desktop, nlohmann::json::parse(document.substr(start + 8, end - start - 8)));
    DesktopProbe probe{desktop};
    EXPECT_EQ(probe.ax().performAction(DesktopProbe::handle("save"), ax_action::press),
              AXError::success);
    EXPECT_EQ(probe.text("status", ax_attribute::value), "Saved");
    EXPECT_EQ(
        probe.ax().setAttributeValue(DesktopProbe::handle("code"), ax_attribute::value, "abc"),
        AXError::success);
    // The field in this example keeps two characters, so "abc" reads back as "ab".
    EXPECT_EQ(probe.text("code", ax_attribute::value), "ab");
}

} // namespace
} // namespace orvik::sim
