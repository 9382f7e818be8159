#include "app/windows/focused_window.hpp"
#include "app/windows/window_recovery.hpp"
#include "common/ax_names.hpp"
#include "sim/element_handle.hpp"
#include "sim/journal.hpp"
#include "windows_accessibility_fixture.hpp"

namespace orvik::app {
namespace {

using namespace std::chrono_literals;
using sim::CallKind;
using testing::expectProviderError;

class WindowsFocusTest : public testing::AccessibilityWindowsTest {
  protected:
    std::string focused(std::size_t visibleWindows, bool allowRecovery) {
        return sim::elementIdOf(focusedWindow(desktop.platform(), launcher, appElement(), app(),
                                              visibleWindows, allowRecovery));
    }
    std::string recover(std::optional<std::uint32_t> windowId,
                        std::optional<Rect> bounds = std::nullopt) {
        recoverWindow(desktop.platform(), launcher, app(), windowId, bounds);
        std::string raised;
        for (const auto& action : desktop.performedActions())
            if (action.action == ax_action::raise)
                raised += (raised.empty() ? "" : ",") + action.element;
        return raised.empty() ? "(none)" : raised;
    }
    void raisable(const std::string& id) {
        desktop.setActions(id, {ax_action::raise});
        desktop.setAttribute(id, ax_attribute::main, false, true);
        desktop.setAttribute(id, ax_attribute::focused, false, true);
    }
    long focusedApplicationReads() {
        return desktop.callCount(sim::systemWideId, CallKind::attributeValue,
                                 ax_attribute::focusedApplication);
    }
};

TEST_F(WindowsFocusTest, PrefersTheSystemWideFocusThenTheApplicationsOwnWindows) {
    addWindow("first", {0, 0, 500, 400});
    addWindow("second", {0, 0, 500, 400});
    EXPECT_EQ(focused(1, false), "first");
    desktop.setFocus(pid, "second", std::nullopt);
    EXPECT_EQ(focused(1, false), "second");
    // A minimized focused window is passed over for the first usable one.
    minimize("second");
    EXPECT_EQ(focused(1, false), "first");
    EXPECT_EQ(slept(), 0ms);
}

TEST_F(WindowsFocusTest, FocusOfAnotherApplicationIsIgnored) {
    addWindow("mine", {0, 0, 500, 400});
    desktop.addApplication(testing::runningApp(701, "Other"));
    desktop.addElement("theirs", 701);
    desktop.setAttribute("theirs", ax_attribute::role, ax_role::window);
    desktop.setFocus(701, "theirs", std::nullopt);
    EXPECT_EQ(focused(1, false), "mine");
}

TEST_F(WindowsFocusTest, GivesUpAfterSixteenProbesOverOneAndAHalfSeconds) {
    desktop.setAttributeReadError(appId(), ax_attribute::windows,
                                  platform::AXError::cannotComplete);
    desktop.setAttributeReadError(appId(), ax_attribute::focusedWindow,
                                  platform::AXError::cannotComplete);
    expectProviderError([&] { focused(2, false); }, "permission_denied",
                        "app 'Editor' has visible windows but no accessibility window (AX reads "
                        "stayed blocked for 1500ms after retries). macOS Accessibility may need "
                        "OrvikTenzel Computer Use toggled off and on again in System Settings.");
    // One look, then sixteen probes with fifteen 100 ms sleeps between them.
    EXPECT_EQ(desktop.callCount(appId(), CallKind::attributeValue, ax_attribute::windows), 17);
    EXPECT_EQ(slept(), 1500ms);
    EXPECT_EQ(desktop.clock().sleepCalls(), 15);
}

TEST_F(WindowsFocusTest, WithoutWindowServerWindowsFailsAtOnce) {
    addWindow("minimized", {0, 0, 500, 400});
    minimize("minimized");
    expectProviderError([&] { focused(0, false); }, "window_not_found",
                        "app 'Editor' has no accessibility window; make sure the app has a "
                        "visible window, then retry with --restore-window.");
    EXPECT_EQ(slept(), 0ms);
}

TEST_F(WindowsFocusTest, RecoveryUnminimizesTheWindowBeforeLookingAgain) {
    addWindow("minimized", {0, 0, 500, 400});
    minimize("minimized");
    raisable("minimized");
    EXPECT_EQ(focused(0, true), "minimized");
    EXPECT_EQ(launcher.opened, std::vector<std::string>{"com.example.editor"});
    EXPECT_EQ(slept(), 400ms);
}

TEST_F(WindowsFocusTest, RecoveryBringsTheApplicationForwardThenActsOnTheTarget) {
    addWindow("target", {0, 0, 500, 400}, 9);
    raisable("target");
    minimize("target");
    EXPECT_EQ(recover(std::nullopt), "target");
    std::vector<std::pair<std::string, std::string>> calls;
    for (const auto& call : desktop.workspaceCalls())
        calls.emplace_back(call.operation, call.argument);
    EXPECT_EQ(calls, (std::vector<std::pair<std::string, std::string>>{
                         {"unhide", "700"}, {"activate", "700 options 1"}}));
    std::vector<std::string> writes;
    for (const auto& write : desktop.attributeWrites())
        writes.push_back(write.attribute + "=" + (*write.value.boolean() ? "true" : "false"));
    EXPECT_EQ(writes,
              (std::vector<std::string>{"AXMinimized=false", "AXMain=true", "AXFocused=true"}));
    EXPECT_EQ(slept(), 400ms);
}

TEST_F(WindowsFocusTest, RecoveryTargetFollowsTheIdOrBoundsBeforeTheFocusedWindow) {
    for (const char* id : {"focused", "numbered", "framed"}) {
        addWindow(id, {0, 0, 100, 100});
        raisable(id);
    }
    desktop.setAttribute("numbered", ax_attribute::windowNumber, std::int64_t{5});
    desktop.setAttribute("framed", ax_attribute::position, Point{301, 199});
    desktop.setFocus(pid, "focused", std::nullopt);
    EXPECT_EQ(recover(5), "numbered");
    EXPECT_EQ(recover(std::nullopt, Rect{300, 200, 101, 98}), "numbered,framed");
    // Neither id nor bounds found: the focused window.
    EXPECT_EQ(recover(77, Rect{900, 900, 100, 100}), "numbered,framed,focused");
    // The focused window itself fits: the list is never read.
    const long listReads =
        desktop.callCount(appId(), CallKind::attributeValue, ax_attribute::windows);
    EXPECT_EQ(recover(std::nullopt), "numbered,framed,focused,focused");
    EXPECT_EQ(desktop.callCount(appId(), CallKind::attributeValue, ax_attribute::windows),
              listReads);
}

TEST_F(WindowsFocusTest, RecoveryWithoutIdentifierOrWindowsStillSleeps) {
    record.bundleIdentifier.reset();
    EXPECT_EQ(recover(std::nullopt), "(none)");
    EXPECT_TRUE(launcher.opened.empty());
    EXPECT_EQ(slept(), 400ms);
    EXPECT_EQ(desktop.callCount(appId(), CallKind::attributeValue, ax_attribute::windows), 1);
}

// How the settle after raising a window ends: as soon as the window server
// sees the target in front and focused, asked at once and every 20 ms for
// 400 ms at most; in one sleep of 400 ms when there is no window to ask about
// or the window server cannot tell.
struct SettleCase {
    const char* name;
    bool hasElement = true;               // the application has an accessibility window
    std::optional<std::int64_t> number{}; // its ax_attribute::windowNumber
    bool coveredByAnother = false;        // another application's window is in front of it
    std::optional<long> raisedAfterQuestions{};
    bool frontKnown = true;
    std::vector<std::chrono::milliseconds> sleeps{};
};

class WindowsRecoverySettleTest : public WindowsFocusTest,
                                  public ::testing::WithParamInterface<SettleCase> {};

TEST_P(WindowsRecoverySettleTest, SleepsUntilTheTargetIsSeenInFront) {
    const auto& c = GetParam();
    constexpr std::uint32_t target = 9;
    if (c.hasElement) {
        addWindow("target", {0, 0, 500, 400}, c.number);
        raisable("target");
    }
    if (c.coveredByAnother)
        desktop.addWindowEntry(
            {.ownerPid = 701, .number = 4, .layer = 0, .bounds = Rect{0, 0, 800, 600}});
    desktop.addWindowEntry(
        {.ownerPid = pid, .number = target, .layer = 0, .bounds = Rect{0, 0, 500, 400}});
    desktop.setFrontWindowKnown(c.frontKnown);
    if (c.raisedAfterQuestions)
        desktop.addTrigger({sim::FrontQueryCondition{target},
                            {sim::RaiseWindowEffect{{std::nullopt, target}}},
                            *c.raisedAfterQuestions});

    recover(std::nullopt);
    std::vector<std::chrono::milliseconds> sleeps{};
    for (const auto& sleep : desktop.journalOf<sim::Sleep>())
        sleeps.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(sleep.duration));
    EXPECT_EQ(sleeps, c.sleeps);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowsRecoverySettleTest,
    ::testing::Values(SettleCase{.name = "InFrontAtOnce", .number = 9, .sleeps = {}},
                      SettleCase{.name = "InFrontAfterThreeQuestions",
                                 .number = 9,
                                 .coveredByAnother = true,
                                 .raisedAfterQuestions = 3,
                                 .sleeps = {20ms, 20ms, 20ms}},
                      SettleCase{.name = "NeverInFront",
                                 .number = 9,
                                 .coveredByAnother = true,
                                 .sleeps = std::vector<std::chrono::milliseconds>(20, 20ms)},
                      SettleCase{.name = "NoTargetWindow", .hasElement = false, .sleeps = {400ms}},
                      SettleCase{.name = "TargetWithoutWindowNumber", .sleeps = {400ms}},
                      SettleCase{.name = "WindowServerCannotTell",
                                 .number = 9,
                                 .frontKnown = false,
                                 .sleeps = {400ms}}),
    [](const ::testing::TestParamInfo<SettleCase>& info) { return info.param.name; });

} // namespace
} // namespace orvik::app
