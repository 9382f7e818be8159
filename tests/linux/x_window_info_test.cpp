/*
 * Checks how windowInfo and windowLayer turn the plain facts gathered about one X window into the
 * record reported for it. The facts are filled in by hand, so no X server is needed. Most tests
 * start from one complete set of facts and change a few fields, so a changed result can be traced
 * to those fields; the layer cases run as a parameterized table over window type, state and
 * override-redirect.
 */
#include "linux/x11/x_window_info.hpp"

#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

using platform::WindowInfo;

// mousepad under openbox, as X reported it.
XWindowFacts mousepadWindow() {
    XWindowFacts facts;
    facts.window = 0x1a00003;
    facts.clientBounds = {480, 367, 640, 480};
    // The extents run left, right, top, bottom; four different roles with a tall top make a
    // mixed-up order show in the frame bounds.
    facts.frameExtents = FrameExtents{1, 1, 20, 5};
    facts.viewable = true;
    facts.netWmPid = 371;
    facts.resourcePid = 371;
    facts.accessibleName = "mousepad";
    facts.wmClass = "Mousepad";
    // Differs from wmClass in its capital alone, which lets the fallback test tell the two sources
    // apart.
    facts.processName = "mousepad";
    facts.netWmName = "note.txt - Mousepad";
    facts.wmName = "note.txt - Mousepad (legacy)";
    facts.windowTypes = {"_NET_WM_WINDOW_TYPE_NORMAL"};
    return facts;
}

// The client area grows by the frame extents: x is 480 - 1 = 479, y is 367 - 20 = 347, width is
// 640 + 1 + 1 = 642 and height is 480 + 20 + 5 = 505.
TEST(XWindowInfo, ManagedWindowStandsForItsFrame) {
    EXPECT_EQ(windowInfo(mousepadWindow()), (WindowInfo{.ownerPid = 371,
                                                        .number = 0x1a00003,
                                                        .layer = 0,
                                                        .bounds = Rect{479, 347, 642, 505},
                                                        .alpha = 1.0,
                                                        .isOnScreen = true,
                                                        .name = "note.txt - Mousepad",
                                                        .ownerName = "mousepad"}));
}

TEST(XWindowInfo, OwnerAndTitleFallBackInOrder) {
    XWindowFacts facts = mousepadWindow();
    // Zero stands for a window that gave no pid, so the one from the resource extension is used.
    facts.netWmPid = 0;
    facts.resourcePid = 4242;
    facts.accessibleName.clear();
    facts.netWmName.clear();
    const WindowInfo window = windowInfo(facts);
    EXPECT_EQ(window.ownerPid, 4242);
    EXPECT_EQ(window.ownerName, "Mousepad");
    EXPECT_EQ(window.name, "note.txt - Mousepad (legacy)");

    // With the class gone too, the process name is the last source left for the owner.
    facts.wmClass.clear();
    EXPECT_EQ(windowInfo(facts).ownerName, "mousepad");
}

TEST(XWindowInfo, UnknownFactsLeaveTheirFieldsAbsent) {
    XWindowFacts facts;
    facts.window = 7;
    facts.clientBounds = {0, 0, 10, 10};
    const WindowInfo window = windowInfo(facts);
    EXPECT_EQ(window.ownerPid, std::nullopt);
    EXPECT_EQ(window.ownerName, std::nullopt);
    EXPECT_EQ(window.name, std::nullopt);
    EXPECT_EQ(window.sharingState, std::nullopt);
    EXPECT_EQ(window.isOnScreen, false);
}

// A pid is the client's own word: one past what a process can have names no owner.
TEST(XWindowInfo, APidNoProcessCanHaveIsNoOwner) {
    XWindowFacts facts = mousepadWindow();
    // One past the largest signed 32-bit value. resourcePid is still 371 here, so the absent owner
    // also shows that an impossible pid does not fall back as zero does.
    facts.netWmPid = 0x80000000;
    EXPECT_EQ(windowInfo(facts).ownerPid, std::nullopt);
    facts.netWmPid = 0x7fffffff;
    EXPECT_EQ(windowInfo(facts).ownerPid, 0x7fffffff);
}

TEST(XWindowInfo, HiddenWindowIsNotOnScreenAndOpacityIsAFraction) {
    XWindowFacts facts = mousepadWindow();
    facts.states = {"_NET_WM_STATE_HIDDEN"};
    // Opacity is a share of 0xffffffff, so this is just under one half: about 1.2e-10 short of
    // 0.5, hence the tolerance.
    facts.opacity = 0x7fffffff;
    const WindowInfo window = windowInfo(facts);
    EXPECT_EQ(window.isOnScreen, false);
    ASSERT_TRUE(window.alpha);
    EXPECT_NEAR(*window.alpha, 0.5, 1e-9);
}

struct LayerCase {
    const char* name;
    std::vector<std::string> types;
    std::vector<std::string> states;
    bool overrideRedirect;
    std::int64_t layer;
};

class WindowLayer : public ::testing::TestWithParam<LayerCase> {};

TEST_P(WindowLayer, FollowsTypeAndState) {
    XWindowFacts facts;
    facts.overrideRedirect = GetParam().overrideRedirect;
    facts.windowTypes = GetParam().types;
    facts.states = GetParam().states;
    EXPECT_EQ(windowLayer(facts), GetParam().layer);
}

// A dock that is also kept above stays at 20 rather than 3, so the type outranks the state. The
// two untyped cases differ in override-redirect alone, which moves the layer from 0 to 101.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowLayer,
    ::testing::Values(
        LayerCase{"Normal", {"_NET_WM_WINDOW_TYPE_NORMAL"}, {}, false, 0},
        LayerCase{"Dialog", {"_NET_WM_WINDOW_TYPE_DIALOG"}, {}, false, 0},
        LayerCase{"KeptAbove", {"_NET_WM_WINDOW_TYPE_NORMAL"}, {"_NET_WM_STATE_ABOVE"}, false, 3},
        LayerCase{"Dock", {"_NET_WM_WINDOW_TYPE_DOCK"}, {"_NET_WM_STATE_ABOVE"}, false, 20},
        LayerCase{"OpenMenu", {"_NET_WM_WINDOW_TYPE_POPUP_MENU"}, {}, true, 101},
        LayerCase{"ComboList", {"_NET_WM_WINDOW_TYPE_COMBO"}, {}, true, 101},
        LayerCase{"Tooltip", {"_NET_WM_WINDOW_TYPE_TOOLTIP"}, {}, true, 101},
        LayerCase{"UntypedOverrideRedirect", {}, {}, true, 101},
        LayerCase{"UntypedManaged", {}, {}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace orvik::linux_desktop
