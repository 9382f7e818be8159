#include "core/render/snapshot_render_heuristics.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvik::core {
namespace {

using H = SnapshotRenderHeuristics;
using Actions = std::vector<std::string>;

TEST(RenderMeaningfulActions, DropsDefaultAndRoleImpliedActions) {
    struct Case {
        std::string label;
        std::string role;
        Actions actions;
        Actions kept;
    };
    const std::vector<Case> cases = {
        {"housekeeping dropped, custom kept",
         "AXSlider",
         {"AXPress", "AXShowDefaultUI", "AXShowAlternateUI", "AXShowMenu", "AXIncrement",
          "AXScrollToVisible", "AXConfirm", "AXRaise", "Name:Archive"},
         {"AXIncrement", "Name:Archive"}},
        {"matching is case-sensitive", "AXButton", {"axpress", "AXPRESS"}, {"axpress", "AXPRESS"}},
        {"duplicates kept",
         "AXSlider",
         {"AXIncrement", "AXPress", "AXIncrement"},
         {"AXIncrement", "AXIncrement"}},
        {"menu item drops cancel and pick",
         "AXMenuItem",
         {"AXCancel", "AXPick", "AXDelete"},
         {"AXDelete"}},
        {"menu drops cancel and pick", "AXMenu", {"AXPick", "AXCancel"}, {}},
        {"other roles keep cancel and pick",
         "AXButton",
         {"AXCancel", "AXPick"},
         {"AXCancel", "AXPick"}},
        {"scroll area drops horizontal paging next to vertical",
         "AXScrollArea",
         {"AXScrollUpByPage", "AXScrollLeftByPage", "AXScrollDownByPage", "AXScrollRightByPage"},
         {"AXScrollUpByPage", "AXScrollDownByPage"}},
        {"downward paging alone is enough",
         "AXScrollArea",
         {"AXScrollRightByPage", "AXScrollDownByPage"},
         {"AXScrollDownByPage"}},
        {"horizontal paging alone kept",
         "AXScrollArea",
         {"AXScrollLeftByPage", "AXScrollRightByPage"},
         {"AXScrollLeftByPage", "AXScrollRightByPage"}},
        {"only scroll areas drop horizontal paging",
         "AXGroup",
         {"AXScrollUpByPage", "AXScrollLeftByPage"},
         {"AXScrollUpByPage", "AXScrollLeftByPage"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(H::meaningfulActions(c.actions, c.role), c.kept);
    }
}

TEST(RenderPrettyAction, ReadsActionNamesAsWords) {
    struct Case {
        std::string action;
        std::string pretty;
    };
    const std::vector<Case> cases = {
        {"AXZoomWindow", "zoom the window"},
        {"ZoomWindow", "zoom window"},
        {"AXScrollUpByPage", "scroll up"},
        {"AXScrollRightByPage", "scroll right"},
        {"AXShowMenu", "show menu"},
        {"AXIncrement", "increment"},
        {"customAction", "custom action"},
        {"AXOpenURL", "open u r l"},
        {"MyAXAction", "my a x action"},
        // Occurrences are those of the original name; removing one does not form a new one.
        {"AXByByPagePage", "by page"},
        {"AX\u00D6ffnenFenster", "\u00F6ffnen fenster"},
        {"AXVueE\u0301tat", "vue e\u0301tat"},
        // Words split at characters, not scalars: this capital with its combining mark is not
        // uppercase as a whole, since uppercasing turns the mark into a capital iota.
        {"AXLowA\u0345", "lowa\u0345"},
        {"AX\u0391\u03BD\u03BF\u03B9\u03B3\u03BC\u03B1\u03A0\u03B1\u03BD\u03B5\u03BB",
         "\u03B1\u03BD\u03BF\u03B9\u03B3\u03BC\u03B1 \u03C0\u03B1\u03BD\u03B5\u03BB"},
        // Custom action names can carry line breaks; the readable form stays on one line.
        {"Name:Archive\nTarget:0x1\r\nSelector:(null)",
         "name: archive  target:0x1   selector:(null)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        EXPECT_EQ(H::prettyAction(c.action), c.pretty);
    }
}

} // namespace
} // namespace orvik::core
