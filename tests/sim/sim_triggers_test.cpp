/*
 * Checks how a simulated desktop fires triggers, which pair a condition (an action, a call or a
 * posted event) with effects on the scene. The fixture loads one scene with two applications into
 * a desktop. Tests then act through the platform interfaces, as a program would, and read the
 * outcome through a probe or the desktop's journal. Many tests use a helper that ties an effect to
 * pressing the "ok" button and presses it, so the effect has been applied when the helper returns.
 * Steps within a test build on each other, as focus, window order and removals carry over.
 */
#include "common/ax_names.hpp"
#include "sim/desktop.hpp"
#include "sim/desktop_probe.hpp"
#include "sim/scene_loader.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace orvik::sim {
namespace {

using platform::AXError;
using platform::EventTap;
using platform::MouseEventType;
using testing::DesktopProbe;
using ::testing::ElementsAre;

// Two applications: an editor (pid 100, window 11, focused on its text
// field) in front of a palette (pid 200, window 12).
const char* const editorAndPaletteScene = R"({
  "applications": [
    {"pid": 100, "name": "Editor", "active": true, "element": {"role": "AXApplication",
      "attributes": {"AXWindows": {"elements": ["editor"]}},
      "children": [{"id": "editor", "role": "AXWindow", "attributes": {"AXWindowNumber": 11},
        "children": [
          {"id": "ok", "role": "AXButton", "actions": ["AXPress"]},
          {"id": "status", "role": "AXStaticText", "attributes": {"AXValue": "Ready"}},
          {"id": "field", "role": "AXTextField", "attributes": {"AXValue": "abc"},
           "settable": ["AXValue"]}]}]}},
    {"pid": 200, "name": "Palette", "element": {"role": "AXApplication",
      "attributes": {"AXWindows": {"elements": ["palette"]}},
      "children": [{"id": "palette", "role": "AXWindow", "attributes": {"AXWindowNumber": 12}}]}}
  ],
  "windows": [{"id": 11, "pid": 100, "bounds": [0, 0, 400, 300]},
              {"id": 12, "pid": 200, "bounds": [50, 50, 100, 100]}],
  "frontmost": 100,
  "focus": {"pid": 100, "window": "editor", "element": "field"}
})";

// Gives each test a desktop of its own with the editor in front, so triggers and journal entries
// do not leak from one test into the next.
class SimTriggerTest : public ::testing::Test {
  protected:
    SimTriggerTest() { loadScene(desktop, nlohmann::json::parse(editorAndPaletteScene)); }

    static platform::Element handle(const ElementId& id) { return DesktopProbe::handle(id); }
    platform::Accessibility& ax() { return probe.ax(); }
    platform::AXResult<platform::Value> read(const ElementId& id, const std::string& name) {
        return probe.read(id, name);
    }
    std::string text(const ElementId& id, const std::string& name) { return probe.text(id, name); }
    // Gives the id of the element an attribute refers to, or the text "<no value>" when it refers
    // to none; the checks below rely on that text for cleared focus.
    std::string referent(const ElementId& id, const std::string& name) {
        return probe.referent(id, name);
    }
    // Window numbers from front to back: the scene starts as 11, 12, and raising the palette's
    // window makes it 12, 11.
    std::vector<std::int64_t> windowNumbers() { return probe.windowNumbers(); }
    // Counts journal entries rather than effects, so a trigger whose effect changes nothing
    // visible is still seen.
    std::size_t firings() { return desktop.journalOf<TriggerFired>().size(); }
    // Runs one effect through a trigger of its own.
    void apply(TriggerEffect effect) {
        // The effect runs inside the press below, so "ok" must exist and accept AXPress at that
        // moment. A failed assertion leaves only this helper; the calling test goes on with its
        // next line.
        desktop.addTrigger({ActionCondition{"ok", ax_action::press}, {std::move(effect)}});
        ASSERT_EQ(ax().performAction(handle("ok"), ax_action::press), AXError::success);
    }
    // The point (60, 60) lies inside the bounds of both windows. The result of the creation is
    // dereferenced unchecked, so the event must have been created.
    platform::Event event(MouseEventType type) {
        return *desktop.platform().events.createMouseEvent(nullptr, type, {60, 60},
                                                           platform::MouseButton::left);
    }

    // Declared before the probe, which is constructed from it: members are initialised in the
    // order of their declaration.
    SimDesktop desktop;
    DesktopProbe probe{desktop};
};

// Covers an action condition from a refused press to an accepted one, with the same trigger in
// place throughout.
TEST_F(SimTriggerTest, PressingAButtonChangesALabelAfterThePressIsJournaled) {
    auto trigger = desktop.addTrigger(
        {ActionCondition{"ok", ax_action::press},
         {SetAttributeEffect{"status", ax_attribute::value, "Saved", std::nullopt}}});
    EXPECT_EQ(trigger, 0u);
    // The trigger waits for its first match, so if the refused press counted, the label would
    // already read "Saved" at the check below.
    desktop.setActionError("ok", ax_action::press, AXError::cannotComplete);
    EXPECT_EQ(ax().performAction(handle("ok"), ax_action::press), AXError::cannotComplete);
    EXPECT_EQ(text("status", ax_attribute::value), "Ready"); // a refused press does not count

    // Setting success takes the refusal back, so the same press now goes through.
    desktop.setActionError("ok", ax_action::press, AXError::success);
    EXPECT_EQ(ax().performAction(handle("ok"), ax_action::press), AXError::success);
    EXPECT_EQ(text("status", ax_attribute::value), "Saved");
    std::vector<std::string> lines;
    for (const auto& entry : desktop.journal())
        lines.push_back(describe(entry));
    // The list is exact: the refused press left no entry, the accepted one stands before the
    // firing it caused, and the label's change adds no line of its own.
    EXPECT_THAT(lines, ElementsAre("0ms perform AXPress on ok", "0ms trigger 0 fired"));
}

// Each case makes four matching reads and compares the running number of firings after each. With
// nth 2 and repeat, read 1 gives 0, read 2 reaches the count and gives 1, and reads 3 and 4 add
// one each: 0, 1, 2, 3. Without repeat the number stays at 1.
TEST_F(SimTriggerTest, FiresOnTheNthMatchOnceOrFromThenOnWhenRepeating) {
    const struct {
        long nth;
        bool repeat;
        // Running totals, one for each of the four rounds, so the vector must have exactly as many
        // entries as the loop has rounds.
        std::vector<std::size_t> firingsAfterEachRead;
    } cases[] = {
        {1, false, {1, 1, 1, 1}},
        {2, false, {0, 1, 1, 1}},
        {2, true, {0, 1, 2, 3}},
        {5, false, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("nth " + std::to_string(c.nth) + (c.repeat ? " repeating" : ""));
        // Each case needs an empty journal and a match count at zero, so it gets its own desktop
        // instead of the fixture's.
        SimDesktop fresh;
        loadScene(fresh, nlohmann::json::parse(editorAndPaletteScene));
        fresh.addTrigger({CallCondition{CallKind::attributeValue, "field", ax_attribute::value},
                          {FrontmostEffect{200}},
                          c.nth,
                          c.repeat});
        auto& ax = fresh.platform().accessibility;
        std::vector<std::size_t> seen;
        // A round holds three near misses (wrong attribute, wrong element, wrong kind of call) and
        // then one match. If a near miss counted, the cases with nth 2 would fire in the first
        // round already.
        for (int read = 0; read < 4; ++read) {
            // Other calls, elements and attributes do not count.
            ax.attributeValue(handle("field"), ax_attribute::role);
            ax.attributeValue(handle("status"), ax_attribute::value);
            ax.isAttributeSettable(handle("field"), ax_attribute::value);
            ax.attributeValue(handle("field"), ax_attribute::value);
            seen.push_back(fresh.journalOf<TriggerFired>().size());
        }
        EXPECT_EQ(seen, c.firingsAfterEachRead);
    }
}

// The read that matches is answered first and the effect applied afterwards: the first read
// returns "abc" although it sets off the change, and the second returns "changed".
TEST_F(SimTriggerTest, ACallSeesTheDesktopBeforeTheEffectsOfItsOwnMatch) {
    desktop.addTrigger(
        {CallCondition{CallKind::attributeValue, "field", ax_attribute::value},
         {SetAttributeEffect{"field", ax_attribute::value, "changed", std::nullopt}}});
    EXPECT_EQ(text("field", ax_attribute::value), "abc");
    EXPECT_EQ(text("field", ax_attribute::value), "changed");
}

// With element and action left open, even failing calls count: an unsupported action is the first
// match and a press on an unknown element the second, which fires the trigger. An action condition
// differs, as a refused action does not count there.
TEST_F(SimTriggerTest, ACallConditionWithoutElementCountsEveryCallOfItsKindWhateverItAnswers) {
    desktop.addTrigger({CallCondition{CallKind::performAction, std::nullopt, std::nullopt},
                        {FrontmostEffect{200}},
                        2});
    EXPECT_EQ(ax().performAction(handle("field"), "AXNope"), AXError::actionUnsupported);
    EXPECT_EQ(firings(), 0u);
    EXPECT_EQ(ax().performAction(handle("missing"), ax_action::press), AXError::cannotComplete);
    EXPECT_EQ(firings(), 1u);
}

// Raising a window does more than reorder the list: it also makes the owner the frontmost, active
// application and gives the window the focus, so all of these are checked together.
TEST_F(SimTriggerTest, TheNthPostedEventOfATypeBringsAnotherWindowForward) {
    desktop.addTrigger({EventCondition{*eventMatchNamed("leftMouseUp")},
                        {RaiseWindowEffect{{"palette", std::nullopt}}}});
    auto& events = desktop.platform().events;
    events.post(EventTap::hid, event(MouseEventType::mouseMoved));
    events.post(EventTap::hid, event(MouseEventType::leftMouseDown));
    // Both events were posted but are of other types, so neither counts towards the match.
    EXPECT_EQ(firings(), 0u);
    EXPECT_EQ(windowNumbers(), (std::vector<std::int64_t>{11, 12}));
    // Posting to a process counts like posting to the tap. The event goes to pid 100, yet the
    // effect concerns the window of pid 200: condition and effect are independent.
    events.postToPid(100, event(MouseEventType::leftMouseUp));
    EXPECT_EQ(firings(), 1u);
    EXPECT_EQ(describe(desktop.journal().back()), "0ms trigger 0 fired");

    EXPECT_EQ(windowNumbers(), (std::vector<std::int64_t>{12, 11}));
    EXPECT_EQ(probe.frontmost(), 200);
    EXPECT_FALSE(desktop.platform().workspace.runningApplication(100)->isActive);
    // The system-wide element must agree with the workspace on who is in front; its focused window
    // is then that application's own.
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedApplication), applicationElementId(200));
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedWindow), "palette");
    EXPECT_EQ(referent(applicationElementId(200), ax_attribute::focusedWindow), "palette");
    // The editor keeps its own focused window; it is just no longer in front.
    EXPECT_EQ(referent(applicationElementId(100), ax_attribute::focusedWindow), "editor");
}

// Names map to matchers, and an unknown name such as "doubleClick" gives an empty result. Code
// that dereferences the result directly, as the test above does, must therefore use a known name.
TEST_F(SimTriggerTest, EventNamesSelectTheirEvents) {
    // The last argument is the key-down flag, so false makes this a key-up event.
    const auto key = *desktop.platform().events.createKeyboardEvent(nullptr, 0, false);
    const auto down = event(MouseEventType::leftMouseDown);
    EXPECT_TRUE(eventMatchNamed("any")->matches(key));
    EXPECT_TRUE(eventMatchNamed("keyUp")->matches(key));
    EXPECT_FALSE(eventMatchNamed("keyDown")->matches(key));
    EXPECT_FALSE(eventMatchNamed("leftMouseDown")->matches(key));
    EXPECT_TRUE(eventMatchNamed("leftMouseDown")->matches(down));
    EXPECT_FALSE(eventMatchNamed("leftMouseUp")->matches(down));
    EXPECT_FALSE(eventMatchNamed("scrollWheel")->matches(down));
    EXPECT_FALSE(eventMatchNamed("doubleClick"));
}

// Every application holds its own focused window and element, while the system-wide element
// answers with those of the focused application. The steps depend on their order, as each starts
// from the focus the last one left.
TEST_F(SimTriggerTest, FocusMovesWithinAnApplicationAndTheSystemWideElementFollows) {
    apply(FocusElementEffect{100, "ok"});
    EXPECT_EQ(referent(applicationElementId(100), ax_attribute::focusedUIElement), "ok");
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedUIElement), "ok");

    apply(FocusElementEffect{200, "palette"}); // not the focused application
    EXPECT_EQ(referent(applicationElementId(200), ax_attribute::focusedUIElement), "palette");
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedUIElement), "ok");

    // Without an element the effect clears the focus instead of moving it, and the cleared state
    // shows through the system-wide element too.
    apply(FocusElementEffect{100, std::nullopt});
    EXPECT_EQ(referent(applicationElementId(100), ax_attribute::focusedUIElement), "<no value>");
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedUIElement), "<no value>");

    // Clearing the window focus does not take the focus from the application: 100 stays the
    // focused application with no focused window.
    apply(FocusWindowEffect{100, std::nullopt});
    EXPECT_EQ(referent(applicationElementId(100), ax_attribute::focusedWindow), "<no value>");
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedWindow), "<no value>");
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedApplication), applicationElementId(100));

    // Focusing a window of another application switches the focused application as well.
    // Application 200 was given "palette" as its focused element earlier in this test, and the
    // system-wide element now answers with it.
    apply(FocusWindowEffect{200, "palette"});
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedApplication), applicationElementId(200));
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedWindow), "palette");
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedUIElement), "palette");
}

// The scene starts with the focus on "field", so removing it also tests that the focus is cleared
// and not passed on to a sibling.
TEST_F(SimTriggerTest, ARemovedElementIsInvalidAndNothingRefersToItAnyMore) {
    apply(RemoveElementEffect{"field"});
    // A handle to a removed element can still be made and used, but calls on it answer
    // invalidUIElement.
    EXPECT_EQ(read("field", ax_attribute::value).error(), AXError::invalidUIElement);
    auto children = read("editor", ax_attribute::children);
    ASSERT_TRUE(children.succeeded());
    std::vector<ElementId> ids;
    for (const auto& child : *children.value()->elements())
        ids.push_back(elementIdOf(child));
    EXPECT_EQ(ids, (std::vector<ElementId>{"ok", "status"}));
    EXPECT_EQ(referent(applicationElementId(100), ax_attribute::focusedUIElement), "<no value>");
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedUIElement), "<no value>");
}

// A window has an element and an entry in the window list. Naming the element removes both, with
// the entry found by number 11; giving only the number removes the entry and leaves the element
// readable.
TEST_F(SimTriggerTest, AClosedWindowLeavesTheWindowListAndItsApplication) {
    apply(RemoveWindowEffect{{"editor", std::nullopt}}); // its number is its AXWindowNumber
    EXPECT_EQ(windowNumbers(), (std::vector<std::int64_t>{12}));
    EXPECT_EQ(read("editor", ax_attribute::role).error(), AXError::invalidUIElement);
    EXPECT_TRUE(
        read(applicationElementId(100), ax_attribute::windows).value()->elements()->empty());
    EXPECT_EQ(referent(applicationElementId(100), ax_attribute::focusedWindow), "<no value>");
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedWindow), "<no value>");

    // This presses "ok" once more, so the button has to stay pressable after the window element
    // above it has gone.
    apply(RemoveWindowEffect{{std::nullopt, 12}}); // only the entry
    EXPECT_TRUE(windowNumbers().empty());
    EXPECT_EQ(text("palette", ax_attribute::role), "AXWindow");
}

// Making an application frontmost leaves the window order alone, whereas raising a window changes
// the frontmost application.
TEST_F(SimTriggerTest, FrontmostAndRaiseByNumberChangeTheActiveApplication) {
    apply(FrontmostEffect{200});
    EXPECT_EQ(probe.frontmost(), 200);
    EXPECT_EQ(windowNumbers(), (std::vector<std::int64_t>{11, 12}));
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedApplication), applicationElementId(200));
    // The scene gives only the editor a focused window, so with the palette's application in front
    // there is none to report.
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedWindow), "<no value>");

    apply(RaiseWindowEffect{{std::nullopt, 11}}); // the owner comes from the window list
    EXPECT_EQ(probe.frontmost(), 100);
    EXPECT_EQ(referent(systemWideId, ax_attribute::focusedWindow), "editor");
}

// The count is checked when the trigger is added: 0 could not name a match, and is refused with an
// exception even though the trigger has no effects.
TEST_F(SimTriggerTest, ATriggerCountsFromOne) {
    EXPECT_THROW(desktop.addTrigger({EventCondition{}, {}, 0}), std::invalid_argument);
}

} // namespace
} // namespace orvik::sim
