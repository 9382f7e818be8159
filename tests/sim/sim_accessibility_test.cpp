/*
 * Checks that the simulated desktop answers accessibility calls with the typed values and error
 * codes that callers must handle. Tests set up state on the SimDesktop, call it through the
 * platform interface, then read results, call counts or recorded writes and actions back from the
 * desktop. An error configured for an element stays in force for the calls that follow in the same
 * test. The last two tests build their own desktop and cover permission checks and the virtual
 * clock.
 */
#include "common/ax_names.hpp"
#include "nodes/attribute_node_reader.hpp"
#include "sim/desktop.hpp"
#include "sim/element_handle.hpp"
#include "sim/virtual_clock.hpp"

#include <gtest/gtest.h>

namespace orvik::sim {
namespace {

using platform::AXError;
using platform::Value;

class SimAccessibilityTest : public ::testing::Test {
  protected:
    // The window covers x from 10 to 310 and y from 20 to 220, which the hit test relies on. Its
    // attributes are set without the settable flag, so writes to them are refused until a test
    // sets one as settable.
    void SetUp() override {
        platform::RunningApplication notes;
        notes.pid = 100;
        notes.localizedName = "Notes";
        desktop.addApplication(notes);
        desktop.addElement("win", 100);
        desktop.appendChild(applicationElementId(100), "win");
        desktop.setAttribute("win", ax_attribute::role, ax_role::window);
        desktop.setAttribute("win", ax_attribute::title, "Untitled");
        desktop.setAttribute("win", ax_attribute::position, Point{10, 20});
        desktop.setAttribute("win", ax_attribute::size, Size{300, 200});
    }
    // Finds an element by reading the children of application 100, so it sees only that
    // application's direct children. The read is made on the application element and adds nothing
    // to the counts kept for the child itself. A missing id records a test failure and returns an
    // empty Element, so the test carries on.
    platform::Element element(const ElementId& id) {
        auto children = ax().attributeValue(ax().applicationElement(100), ax_attribute::children);
        for (const auto& e : *children.value()->elements())
            if (elementIdOf(e) == id)
                return e;
        ADD_FAILURE() << "no element " << id;
        return {};
    }
    platform::Accessibility& ax() { return desktop.platform().accessibility; }

    SimDesktop desktop;
};

TEST_F(SimAccessibilityTest, ReadsTypedValuesAndReportsTheServiceCodes) {
    auto win = element("win");
    EXPECT_EQ(*ax().attributeValue(win, ax_attribute::title).value()->string(), "Untitled");
    EXPECT_EQ(*ax().attributeValue(win, ax_attribute::position).value()->get<Point>(),
              (Point{10, 20}));
    // A name that was never set is unsupported, which is a different answer from the noValue
    // below.
    EXPECT_EQ(ax().attributeValue(win, "AXNope").error(), AXError::attributeUnsupported);

    // The configured error wins over the stored "Untitled", and the failed result carries no
    // value.
    desktop.setAttributeReadError("win", ax_attribute::title, AXError::noValue);
    auto failed = ax().attributeValue(win, ax_attribute::title);
    EXPECT_EQ(failed.error(), AXError::noValue);
    EXPECT_FALSE(failed.value());
    // Pins the enumerator to the number the system's accessibility API uses, since codes are also
    // handled as plain integers.
    EXPECT_EQ(static_cast<int>(AXError::noValue), -25212);
}

TEST_F(SimAccessibilityTest, AdvertisedNamesDefaultToEveryAttributeAndCanFail) {
    auto win = element("win");
    auto names = ax().attributeNames(win);
    ASSERT_TRUE(names.succeeded());
    EXPECT_NE(std::find(names.value()->begin(), names.value()->end(), ax_attribute::title),
              names.value()->end());

    // From here on only the role is advertised, although the title is still stored.
    desktop.setAdvertisedNames("win", std::vector<std::string>{ax_attribute::role});
    EXPECT_EQ(*ax().attributeNames(win).value(), std::vector<std::string>{ax_attribute::role});
    // Advertising is only what the element says; reading still works.
    EXPECT_TRUE(ax().attributeValue(win, ax_attribute::title).succeeded());

    desktop.setAttributeNamesError("win", AXError::cannotComplete);
    EXPECT_EQ(ax().attributeNames(win).error(), AXError::cannotComplete);
}

// A null answer from the memo means that a read is still needed. A non-null answer with an empty
// field means the text is known to be absent, so callers must not take one for the other.
TEST_F(SimAccessibilityTest, AMemoKnowsUnlistedTextsAbsentOnceTheNamesAreRead) {
    using platform::NodeFact;
    desktop.setAdvertisedNames("win",
                               std::vector<std::string>{ax_attribute::role, ax_attribute::title});
    const auto win = element("win");
    platform::AttributeNodeMemo memo({});
    // Before the names are read, any fact would need a read.
    EXPECT_EQ(memo.answered(win, NodeFact::placeholder), nullptr);

    // Asking for the role alone is enough to bring in the names. Placeholder and description are
    // not among them, so both are settled as absent with no read of their own.
    memo.read(ax(), win, NodeFact::role);
    const auto* known = memo.answered(win, NodeFact::placeholder | NodeFact::description);
    ASSERT_NE(known, nullptr);
    EXPECT_FALSE(known->placeholder);
    EXPECT_FALSE(known->description);
    // A listed text, and a fact that is not a text, still need their reads.
    EXPECT_EQ(memo.answered(win, NodeFact::title), nullptr);
    EXPECT_EQ(memo.answered(win, NodeFact::frame), nullptr);
    // Neither the absent placeholder nor the unanswered title cost an attribute read: answered()
    // only looks at what the memo already has.
    EXPECT_EQ(desktop.callCount("win", CallKind::attributeValue, ax_attribute::placeholder), 0);
    EXPECT_EQ(desktop.callCount("win", CallKind::attributeValue, ax_attribute::title), 0);

    // With no names to go by, every attribute counts as listed.
    desktop.setAttributeNamesError("win", AXError::cannotComplete);
    // A new memo is needed, since the first one has already read the names.
    platform::AttributeNodeMemo unlisted({});
    unlisted.read(ax(), element("win"), NodeFact::role);
    EXPECT_EQ(unlisted.answered(win, NodeFact::placeholder), nullptr);
}

TEST_F(SimAccessibilityTest, TwoHandlesOfOneElementAreDistinctObjectsThatCompareEqual) {
    auto first = element("win");
    auto second = element("win");
    // Two lookups give two handle objects, so code that compares handle pointers would take one
    // window for two. Equality and hash go by the element, as a hash container needs.
    EXPECT_NE(first.handle(), second.handle());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.hash(), second.hash());
}

TEST_F(SimAccessibilityTest, ForcedHashesCollideWithoutMakingElementsEqual) {
    desktop.addElement("other", 100);
    desktop.appendChild(applicationElementId(100), "other");
    // Both hashes are forced to 7 before the handles are fetched. Elements used as keys then share
    // a bucket, and only the equality test keeps them apart.
    desktop.forceHash("win", 7);
    desktop.forceHash("other", 7);
    auto win = element("win");
    auto other = element("other");
    EXPECT_EQ(win.hash(), other.hash());
    EXPECT_FALSE(win == other);
}

// Attribute reads are counted by element and name, so two title reads and one role read give 2, 1
// and 0 for the size. Names and actions are counted by element alone.
TEST_F(SimAccessibilityTest, CountsEveryCallPerElementAndAttribute) {
    auto win = element("win");
    ax().attributeValue(win, ax_attribute::title);
    ax().attributeValue(win, ax_attribute::title);
    ax().attributeValue(win, ax_attribute::role);
    ax().attributeNames(win);
    ax().actionNames(win);
    EXPECT_EQ(desktop.callCount("win", CallKind::attributeValue, ax_attribute::title), 2);
    EXPECT_EQ(desktop.callCount("win", CallKind::attributeValue, ax_attribute::role), 1);
    EXPECT_EQ(desktop.callCount("win", CallKind::attributeValue, ax_attribute::size), 0);
    EXPECT_EQ(desktop.callCount("win", CallKind::attributeNames), 1);
    EXPECT_EQ(desktop.callCount("win", CallKind::actionNames), 1);
}

TEST_F(SimAccessibilityTest, SettingRespectsSettabilityAndWriteErrors) {
    auto win = element("win");
    // The title exists and can be read, yet writing it gives the same code as an attribute the
    // element does not have.
    EXPECT_EQ(ax().setAttributeValue(win, ax_attribute::title, Value("x")),
              AXError::attributeUnsupported);
    EXPECT_FALSE(*ax().isAttributeSettable(win, ax_attribute::title).value());

    desktop.setAttribute("win", ax_attribute::value, "old", /*settable=*/true);
    EXPECT_TRUE(*ax().isAttributeSettable(win, ax_attribute::value).value());
    EXPECT_EQ(ax().setAttributeValue(win, ax_attribute::value, Value("new")), AXError::success);
    EXPECT_EQ(*ax().attributeValue(win, ax_attribute::value).value()->string(), "new");
    // One write, not two: the refused write to the title left no record.
    ASSERT_EQ(desktop.attributeWrites().size(), 1u);

    desktop.setAttributeWriteError("win", ax_attribute::value, AXError::cannotComplete);
    EXPECT_EQ(ax().setAttributeValue(win, ax_attribute::value, Value("again")),
              AXError::cannotComplete);
    // A failing write leaves the value from the last successful one in place.
    EXPECT_EQ(*ax().attributeValue(win, ax_attribute::value).value()->string(), "new");
}

// Three outcomes: raise is listed and works, showMenu is not listed and is unsupported, press is
// listed but fails with its configured error. Only the raise is recorded as performed.
TEST_F(SimAccessibilityTest, ActionsCanBeMissingFailOrSucceed) {
    auto win = element("win");
    desktop.setActions("win", {ax_action::raise, ax_action::press});
    EXPECT_EQ(ax().performAction(win, ax_action::raise), AXError::success);
    EXPECT_EQ(ax().performAction(win, ax_action::showMenu), AXError::actionUnsupported);
    desktop.setActionError("win", ax_action::press, AXError::failure);
    EXPECT_EQ(ax().performAction(win, ax_action::press), AXError::failure);
    ASSERT_EQ(desktop.performedActions().size(), 1u);
    EXPECT_EQ(desktop.performedActions()[0].action, ax_action::raise);

    desktop.setActionNamesError("win", AXError::cannotComplete);
    EXPECT_EQ(ax().actionNames(win).error(), AXError::cannotComplete);
}

TEST_F(SimAccessibilityTest, ProcessIdentifierAndHitTesting) {
    auto win = element("win");
    EXPECT_EQ(*ax().processIdentifier(win).value(), 100);
    desktop.setProcessIdentifierError("win", AXError::invalidUIElement);
    EXPECT_EQ(ax().processIdentifier(win).error(), AXError::invalidUIElement);

    auto app = ax().applicationElement(100);
    // The point (15, 25) lies just inside the window's corner at (10, 20), while (500, 500) is
    // beyond its far corner at (310, 220). The process identifier error set above does not keep
    // the window from being hit.
    auto hit = ax().elementAtPosition(app, {15, 25});
    ASSERT_TRUE(hit.succeeded());
    EXPECT_EQ(elementIdOf(*hit.value()), "win");
    EXPECT_EQ(ax().elementAtPosition(app, {500, 500}).error(), AXError::noValue);
}

// Follows focus the way a caller does: from the system-wide element to the focused application,
// then to its window. Focus was set with a window but no element inside it, which reads as noValue
// and not as an unsupported attribute.
TEST_F(SimAccessibilityTest, FocusIsReportedBySystemWideAndApplicationElements) {
    desktop.setFocus(100, "win", std::nullopt);
    auto systemWide = ax().systemWideElement();
    auto app = ax().attributeValue(systemWide, ax_attribute::focusedApplication);
    ASSERT_TRUE(app.succeeded());
    EXPECT_EQ(*ax().processIdentifier(*app.value()->element()).value(), 100);
    EXPECT_EQ(elementIdOf(*ax().attributeValue(*app.value()->element(), ax_attribute::focusedWindow)
                               .value()
                               ->element()),
              "win");
    EXPECT_EQ(ax().attributeValue(*app.value()->element(), ax_attribute::focusedUIElement).error(),
              AXError::noValue);
}

TEST(SimGrantTest, GrantsArriveAfterTheConfiguredNumberOfChecks) {
    SimDesktop desktop;
    // The number is how many checks are refused first: with 2, the third check is the first to
    // succeed. With nullopt the five checks below are all refused. Every check counts, whatever
    // its answer.
    desktop.setAccessibilityGrant(Grant{2});
    desktop.setScreenCaptureGrant(Grant{std::nullopt});
    auto& ax = desktop.platform().accessibility;
    auto& server = desktop.platform().windowServer;
    EXPECT_FALSE(ax.isProcessTrusted());
    EXPECT_FALSE(ax.isProcessTrusted());
    EXPECT_TRUE(ax.isProcessTrusted());
    EXPECT_EQ(desktop.accessibilityChecks(), 3);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(server.preflightScreenCaptureAccess());
    EXPECT_EQ(desktop.screenCaptureChecks(), 5);
}

// The sleep moves the clock by exactly its duration without blocking the thread, so tests can
// assert exact times.
TEST(SimClockTest, SleepingAdvancesVirtualTimeAtOnce) {
    SimDesktop desktop;
    auto& clock = desktop.platform().clock;
    auto start = clock.now();
    clock.sleep(std::chrono::milliseconds(1500));
    EXPECT_EQ(clock.now() - start, std::chrono::milliseconds(1500));
    EXPECT_EQ(desktop.clock().totalSlept(), std::chrono::milliseconds(1500));
    EXPECT_EQ(desktop.clock().sleepCalls(), 1);
}

} // namespace
} // namespace orvik::sim
