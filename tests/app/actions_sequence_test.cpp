/*
 * Checks what a click does when its own effect changes the windows: triggers on the simulated
 * desktop move the focus or remove a window as soon as the mouse button goes up or an element is
 * pressed. The cases separate a change that must stop further presses from one that comes after
 * the last press, and show which window the answer then describes. The snapshot has to be taken
 * first, while window 11 is still there.
 */
#include "actions_fixture.hpp"
#include "sim/event_names.hpp"
#include "sim/journal.hpp"
#include "sim/triggers.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace orvik::app::testing {
namespace {

using namespace std::chrono_literals;
using platform::MouseEventType;

// The actions scene with a second window of Notes, "win2" (number 12), behind
// the first.
nlohmann::json twoWindowScene() {
    auto scene = nlohmann::json::parse(actionsScene);
    auto& app = scene["applications"][0]["element"];
    // The window has to be added in three places: the application's window list, its children, and
    // the desktop's own windows. Accessibility and the window list then agree on number 12.
    app["attributes"]["AXWindows"]["elements"].push_back("win2");
    app["children"].push_back(nlohmann::json::parse(R"({"id": "win2", "role": "AXWindow",
        "attributes": {"AXTitle": "Archive", "AXPosition": {"point": [600, 200]},
                       "AXSize": {"size": [300, 300]}, "AXWindowNumber": 12}})"));
    scene["windows"].push_back(nlohmann::json::parse(
        R"({"id": 12, "pid": 501, "title": "Archive", "bounds": [600, 200, 300, 300]})"));
    return scene;
}

// Leaves the other fields of the match at their defaults and sets just the mouse event type.
sim::Trigger onEvent(MouseEventType type, std::vector<sim::TriggerEffect> effects) {
    sim::EventMatch match;
    match.mouseType = type;
    return {sim::EventCondition{match}, std::move(effects)};
}

// The click's part of the journal from `from` on: posted events by type,
// pauses and fired triggers, starting at the first posted event.
std::vector<std::string> clickJournal(const std::vector<sim::JournalEntry>& journal,
                                      std::size_t from) {
    std::vector<std::string> lines;
    for (std::size_t i = from; i < journal.size(); ++i) {
        const auto& entry = journal[i];
        if (const auto* posted = entry.get<sim::PostedEvent>())
            lines.push_back(sim::eventTypeName(posted->event));
        else if (const auto* sleep = entry.get<sim::Sleep>(); sleep && !lines.empty())
            lines.push_back("sleep " + sim::describeDuration(sleep->duration));
        else if (entry.get<sim::TriggerFired>())
            lines.push_back("trigger");
    }
    return lines;
}

// Adds a second desktop with its own provider beside the inherited one. Tests here must use
// twoCall, because call() and act() reach the desktop with a single window.
class SequenceTest : public ActionsTest {
  protected:
    SequenceTest() { sim::loadScene(twoDesktop, twoWindowScene()); }
    nlohmann::json twoCall(const std::string& method, const std::string& params) {
        return two.handle(method, paramsFrom(params));
    }
    // Declared before the provider that is built on its platform, so it is constructed first and
    // destroyed last.
    sim::SimDesktop twoDesktop;
    Provider two{twoDesktop.platform(), {std::make_shared<RecordingLauncher>()}};
};

TEST_F(SequenceTest, ADoubleClickStopsWhenItsFirstPressBringsAnotherWindowForward) {
    // The first release brings window 12 forward, so the check before the second press finds
    // another recipient.
    twoDesktop.addTrigger(
        onEvent(MouseEventType::leftMouseUp, {sim::FocusWindowEffect{501, "win2"}}));
    twoCall("getAppState", R"({"app": "Notes"})");
    expectProviderError(
        [&] { twoCall("click", R"({"app": "Notes", "elementIndex": 1, "clickCount": 2})"); },
        "window_not_focused",
        "coordinate click aborted because target pid 501 window 11 is no longer the focused "
        "topmost recipient (current: pid 501 window 12); 1 press(es) may already have been "
        "delivered; run get-app-state and verify state before retrying");
    std::vector<MouseEventType> types;
    for (const auto& entry : twoDesktop.postedEvents())
        types.push_back(entry.event.mouseType);
    // Move, press and release of the first click. The second press would have landed in the wrong
    // window, and the message warns that 1 press was already delivered.
    EXPECT_THAT(types,
                ::testing::ElementsAre(MouseEventType::mouseMoved, MouseEventType::leftMouseDown,
                                       MouseEventType::leftMouseUp))
        << "no second press";
}

TEST_F(SequenceTest, AClickWhoseLastPressClosesTheWindowSucceeds) {
    // The release removes window 11 and leaves no window focused. That would abort a further
    // press, but a single click has none left.
    twoDesktop.addTrigger(
        onEvent(MouseEventType::leftMouseUp,
                {sim::RemoveWindowEffect{{"win", 11}}, sim::FocusWindowEffect{501, std::nullopt}}));
    twoCall("getAppState", R"({"app": "Notes"})");
    // Taken after getAppState, so the journal is read from the click onwards.
    const auto start = twoDesktop.journal().size();
    const auto result = twoCall("click", R"({"app": "Notes", "x": 10, "y": 10})");
    EXPECT_EQ(result["action"]["path"], "synthetic");
    EXPECT_EQ(result["action"]["targetWindowId"], 12) << "the answer shows the remaining window";
    // The trigger fires directly on the release, before the closing pause, so the window is
    // already gone when the answer is put together.
    EXPECT_THAT(clickJournal(twoDesktop.journal(), start),
                ::testing::ElementsAre("mouseMoved", "sleep 50ms", "leftMouseDown", "sleep 50ms",
                                       "leftMouseUp", "trigger", "sleep 50ms"));
}

TEST_F(SequenceTest, AnActionWhoseWindowWentAwayAnswersWithTheDefaultWindow) {
    sim::Trigger closes{sim::ActionCondition{"ok", ax_action::press},
                        {sim::RemoveWindowEffect{{"win", 11}}}};
    twoDesktop.addTrigger(closes);
    twoCall("getAppState", R"({"app": "Notes", "windowId": 11})");
    // The request names window 11, which its own press closes. The action has happened, so the
    // answer falls back to window 12 and marks the result as unverified.
    const auto result = twoCall("click", R"({"app": "Notes", "windowId": 11, "elementIndex": 1})");
    EXPECT_EQ(result["action"], nlohmann::json::parse(R"({"path": "accessibility",
        "actionName": "AXPress", "fallbackReason": null, "targetWindowId": 12,
        "verification": {"state": "unverified", "reason": "window_changed"}})"));
    EXPECT_EQ(result["snapshot"]["window"]["id"], 12);
}

TEST_F(SequenceTest, WithoutAWindowSelectorAVanishedWindowIsTheActionsFailure) {
    // A separate desktop with one window: once that is removed, there is no other window to answer
    // with.
    sim::SimDesktop single;
    sim::loadScene(single, nlohmann::json::parse(actionsScene));
    single.addTrigger(
        {sim::ActionCondition{"ok", ax_action::press}, {sim::RemoveWindowEffect{{"win", 11}}}});
    Provider provider(single.platform(), {std::make_shared<RecordingLauncher>()});
    provider.handle("getAppState", paramsFrom(R"({"app": "Notes"})"));
    expectProviderError(
        [&] { provider.handle("click", paramsFrom(R"({"app": "Notes", "elementIndex": 1})")); },
        "window_not_found",
        "app 'Notes' has no accessibility window; make sure the app has a visible window, then "
        "retry with --restore-window.");
    // The error concerns the answer, not the press. A caller that simply repeats the request could
    // press the button twice.
    EXPECT_EQ(single.performedActions().size(), 1u) << "the action itself happened";
}

} // namespace
} // namespace orvik::app::testing
