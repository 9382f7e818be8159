/*
 * Checks how the facts X reports about a window become a window-list dictionary, and which layer a
 * window is given. Most dictionary tests start from one realistic window and change the few facts
 * they are about, so the difference in the result can be traced to those. The layer table starts
 * from empty facts and sets just the type, the state and the override-redirect flag.
 */
#include "linux/x11/window_dictionary.hpp"
#include "platform/window_server.hpp"

#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

namespace key = platform::window_key;
namespace bounds_key = platform::bounds_key;
using platform::Dictionary;
using platform::Value;

// mousepad under openbox, as X reported it.
XWindowFacts mousepadWindow() {
    XWindowFacts facts;
    facts.window = 0x1a00003;
    facts.clientBounds = {480, 367, 640, 480};
    // Left, right, top and bottom: the title bar accounts for the 20.
    facts.frameExtents = FrameExtents{1, 1, 20, 5};
    facts.viewable = true;
    facts.netWmPid = 371;
    facts.resourcePid = 371;
    facts.accessibleName = "mousepad";
    facts.wmClass = "Mousepad";
    facts.processName = "mousepad";
    facts.netWmName = "note.txt - Mousepad";
    // Differs from netWmName so that a test can tell which of the two titles was used.
    facts.wmName = "note.txt - Mousepad (legacy)";
    facts.windowTypes = {"_NET_WM_WINDOW_TYPE_NORMAL"};
    return facts;
}

// Compares two dictionaries key by key, descending into nested dictionaries.
void expectSameDictionary(const Dictionary& actual, const Dictionary& expected) {
    // Equal sizes, together with every expected key being found below, rule out extra keys in the
    // actual dictionary.
    ASSERT_EQ(actual.size(), expected.size());
    for (const auto& [name, value] : expected) {
        const Value* found = platform::find(actual, name);
        ASSERT_NE(found, nullptr) << name;
        if (value.dictionary()) {
            ASSERT_NE(found->dictionary(), nullptr) << name;
            // A failed ASSERT in the nested call leaves that call alone; the loop here goes on
            // with the next key.
            expectSameDictionary(*found->dictionary(), *value.dictionary());
        } else {
            EXPECT_EQ(found->variant, value.variant) << name;
        }
    }
}

TEST(WindowDictionary, ManagedWindowStandsForItsFrame) {
    // The client area grown by the frame: x is 480 - 1, y is 367 - 20, width is 640 + 1 + 1 and
    // height is 480 + 20 + 5.
    const Dictionary bounds{{bounds_key::x, 479.0},
                            {bounds_key::y, 347.0},
                            {bounds_key::width, 642.0},
                            {bounds_key::height, 505.0}};
    expectSameDictionary(windowDictionary(mousepadWindow()),
                         {{key::number, std::int64_t{0x1a00003}},
                          {key::ownerPid, std::int64_t{371}},
                          {key::ownerName, "mousepad"},
                          {key::name, "note.txt - Mousepad"},
                          {key::layer, std::int64_t{0}},
                          {key::bounds, bounds},
                          {key::alpha, 1.0},
                          {key::isOnscreen, true}});
}

TEST(WindowDictionary, OwnerAndTitleFallBackInOrder) {
    XWindowFacts facts = mousepadWindow();
    // A process id of 0 counts as unknown, so the one from resourcePid is used.
    facts.netWmPid = 0;
    facts.resourcePid = 4242;
    facts.accessibleName.clear();
    facts.netWmName.clear();
    Dictionary entry = windowDictionary(facts);
    EXPECT_EQ(entry[key::ownerPid].variant, Value(std::int64_t{4242}).variant);
    // The capital M tells the window class from the process name, which comes last in the order
    // and is checked below.
    EXPECT_EQ(*entry[key::ownerName].string(), "Mousepad");
    EXPECT_EQ(*entry[key::name].string(), "note.txt - Mousepad (legacy)");

    facts.wmClass.clear();
    EXPECT_EQ(*windowDictionary(facts)[key::ownerName].string(), "mousepad");
}

TEST(WindowDictionary, UnknownFactsLeaveTheirKeysOut) {
    XWindowFacts facts;
    facts.window = 7;
    facts.clientBounds = {0, 0, 10, 10};
    const Dictionary entry = windowDictionary(facts);
    EXPECT_EQ(platform::find(entry, key::ownerPid), nullptr);
    EXPECT_EQ(platform::find(entry, key::ownerName), nullptr);
    EXPECT_EQ(platform::find(entry, key::name), nullptr);
    EXPECT_EQ(platform::find(entry, key::sharingState), nullptr);
    // Unlike the unknown facts, this key is present with the value false, since the window was not
    // marked viewable.
    EXPECT_EQ(*platform::find(entry, key::isOnscreen)->boolean(), false);
}

TEST(WindowDictionary, HiddenWindowIsNotOnScreenAndOpacityIsAFraction) {
    XWindowFacts facts = mousepadWindow();
    // The window is still marked viewable, so the hidden state alone must take it off screen.
    facts.states = {"_NET_WM_STATE_HIDDEN"};
    facts.opacity = 0x7fffffff;
    const Dictionary entry = windowDictionary(facts);
    EXPECT_EQ(*platform::find(entry, key::isOnscreen)->boolean(), false);
    // 0x7fffffff out of 0xffffffff falls short of one half by about 1.2e-10, which is why the
    // comparison has a tolerance.
    EXPECT_NEAR(*platform::find(entry, key::alpha)->number(), 0.5, 1e-9);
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

// A dock stays at 20 even when it is also kept above, so its type outranks the state that lifts a
// normal window to 3. Without a type, override-redirect decides between 101 and 0. The menu, combo
// and tooltip rows set that flag too, so they don't show which of the two facts gives them 101.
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
