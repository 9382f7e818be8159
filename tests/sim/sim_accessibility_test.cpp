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
    void SetUp() override {
        platform::RunningApplication notes;
        notes.pid = 100;
        notes.localizedName = "Notes";
        desktop.addApplication(notes);
        desktop.addElement("win", 100);
        desktop.appendChild(applicationElementId(100), "win");
        desktop.setAttribute("win", "AXRole", "AXWindow");
        desktop.setAttribute("win", "AXTitle", "Untitled");
        desktop.setAttribute("win", "AXPosition", platform::Point{10, 20});
        desktop.setAttribute("win", "AXSize", platform::Size{300, 200});
    }
    platform::Element element(const ElementId& id) {
        auto children = ax().attributeValue(ax().applicationElement(100), "AXChildren");
        for (const auto& e : *children.value->elements())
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
    EXPECT_EQ(*ax().attributeValue(win, "AXTitle").value->string(), "Untitled");
    EXPECT_EQ(*ax().attributeValue(win, "AXPosition").value->get<platform::Point>(),
              (platform::Point{10, 20}));
    EXPECT_EQ(ax().attributeValue(win, "AXNope").error, AXError::attributeUnsupported);

    desktop.setAttributeReadError("win", "AXTitle", AXError::noValue);
    auto failed = ax().attributeValue(win, "AXTitle");
    EXPECT_EQ(failed.error, AXError::noValue);
    EXPECT_FALSE(failed.value);
    EXPECT_EQ(static_cast<int>(AXError::noValue), -25212);
}

TEST_F(SimAccessibilityTest, AdvertisedNamesDefaultToEveryAttributeAndCanFail) {
    auto win = element("win");
    auto names = ax().attributeNames(win);
    ASSERT_TRUE(names.succeeded());
    EXPECT_NE(std::find(names.value->begin(), names.value->end(), "AXTitle"), names.value->end());

    desktop.setAdvertisedNames("win", std::vector<std::string>{"AXRole"});
    EXPECT_EQ(*ax().attributeNames(win).value, std::vector<std::string>{"AXRole"});
    // Advertising is only what the element says; reading still works.
    EXPECT_TRUE(ax().attributeValue(win, "AXTitle").succeeded());

    desktop.setAttributeNamesError("win", AXError::cannotComplete);
    EXPECT_EQ(ax().attributeNames(win).error, AXError::cannotComplete);
}

TEST_F(SimAccessibilityTest, TwoHandlesOfOneElementAreDistinctObjectsThatCompareEqual) {
    auto first = element("win");
    auto second = element("win");
    EXPECT_NE(first.handle(), second.handle());
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.hash(), second.hash());
}

TEST_F(SimAccessibilityTest, ForcedHashesCollideWithoutMakingElementsEqual) {
    desktop.addElement("other", 100);
    desktop.appendChild(applicationElementId(100), "other");
    desktop.forceHash("win", 7);
    desktop.forceHash("other", 7);
    auto win = element("win");
    auto other = element("other");
    EXPECT_EQ(win.hash(), other.hash());
    EXPECT_FALSE(win == other);
}

TEST_F(SimAccessibilityTest, CountsEveryCallPerElementAndAttribute) {
    auto win = element("win");
    ax().attributeValue(win, "AXTitle");
    ax().attributeValue(win, "AXTitle");
    ax().attributeValue(win, "AXRole");
    ax().attributeNames(win);
    ax().actionNames(win);
    EXPECT_EQ(desktop.callCount("win", CallKind::attributeValue, "AXTitle"), 2);
    EXPECT_EQ(desktop.callCount("win", CallKind::attributeValue, "AXRole"), 1);
    EXPECT_EQ(desktop.callCount("win", CallKind::attributeValue, "AXSize"), 0);
    EXPECT_EQ(desktop.callCount("win", CallKind::attributeNames), 1);
    EXPECT_EQ(desktop.callCount("win", CallKind::actionNames), 1);
}

TEST_F(SimAccessibilityTest, SettingRespectsSettabilityAndWriteErrors) {
    auto win = element("win");
    EXPECT_EQ(ax().setAttributeValue(win, "AXTitle", Value("x")), AXError::attributeUnsupported);
    EXPECT_FALSE(*ax().isAttributeSettable(win, "AXTitle").value);

    desktop.setAttribute("win", "AXValue", "old", /*settable=*/true);
    EXPECT_TRUE(*ax().isAttributeSettable(win, "AXValue").value);
    EXPECT_EQ(ax().setAttributeValue(win, "AXValue", Value("new")), AXError::success);
    EXPECT_EQ(*ax().attributeValue(win, "AXValue").value->string(), "new");
    ASSERT_EQ(desktop.attributeWrites().size(), 1u);

    desktop.setAttributeWriteError("win", "AXValue", AXError::cannotComplete);
    EXPECT_EQ(ax().setAttributeValue(win, "AXValue", Value("again")), AXError::cannotComplete);
    EXPECT_EQ(*ax().attributeValue(win, "AXValue").value->string(), "new");
}

TEST_F(SimAccessibilityTest, ActionsCanBeMissingFailOrSucceed) {
    auto win = element("win");
    desktop.setActions("win", {"AXRaise", "AXPress"});
    EXPECT_EQ(ax().performAction(win, "AXRaise"), AXError::success);
    EXPECT_EQ(ax().performAction(win, "AXShowMenu"), AXError::actionUnsupported);
    desktop.setActionError("win", "AXPress", AXError::failure);
    EXPECT_EQ(ax().performAction(win, "AXPress"), AXError::failure);
    ASSERT_EQ(desktop.performedActions().size(), 1u);
    EXPECT_EQ(desktop.performedActions()[0].action, "AXRaise");

    desktop.setActionNamesError("win", AXError::cannotComplete);
    EXPECT_EQ(ax().actionNames(win).error, AXError::cannotComplete);
}

TEST_F(SimAccessibilityTest, ProcessIdentifierAndHitTesting) {
    auto win = element("win");
    EXPECT_EQ(*ax().processIdentifier(win).value, 100);
    desktop.setProcessIdentifierError("win", AXError::invalidUIElement);
    EXPECT_EQ(ax().processIdentifier(win).error, AXError::invalidUIElement);

    auto app = ax().applicationElement(100);
    auto hit = ax().elementAtPosition(app, {15, 25});
    ASSERT_TRUE(hit.succeeded());
    EXPECT_EQ(elementIdOf(*hit.value), "win");
    EXPECT_EQ(ax().elementAtPosition(app, {500, 500}).error, AXError::noValue);
}

TEST_F(SimAccessibilityTest, FocusIsReportedBySystemWideAndApplicationElements) {
    desktop.setFocus(100, "win", std::nullopt);
    auto systemWide = ax().systemWideElement();
    auto app = ax().attributeValue(systemWide, "AXFocusedApplication");
    ASSERT_TRUE(app.succeeded());
    EXPECT_EQ(*ax().processIdentifier(*app.value->element()).value, 100);
    EXPECT_EQ(elementIdOf(
                  *ax().attributeValue(*app.value->element(), "AXFocusedWindow").value->element()),
              "win");
    EXPECT_EQ(ax().attributeValue(*app.value->element(), "AXFocusedUIElement").error,
              AXError::noValue);
}

TEST(SimGrantTest, GrantsArriveAfterTheConfiguredNumberOfChecks) {
    SimDesktop desktop;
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
