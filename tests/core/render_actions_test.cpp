#include "common/ax_names.hpp"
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
         ax_role::slider,
         {ax_action::press, ax_action::showDefaultUI, ax_action::showAlternateUI,
          ax_action::showMenu, ax_action::increment, ax_action::scrollToVisible, ax_action::confirm,
          ax_action::raise, "Name:Archive"},
         {ax_action::increment, "Name:Archive"}},
        {"matching is case-sensitive",
         ax_role::button,
         {"axpress", "AXPRESS"},
         {"axpress", "AXPRESS"}},
        {"duplicates kept",
         ax_role::slider,
         {ax_action::increment, ax_action::press, ax_action::increment},
         {ax_action::increment, ax_action::increment}},
        {"menu item drops cancel and pick",
         ax_role::menuItem,
         {ax_action::cancel, ax_action::pick, ax_action::deleteElement},
         {ax_action::deleteElement}},
        {"menu drops cancel and pick", ax_role::menu, {ax_action::pick, ax_action::cancel}, {}},
        {"other roles keep cancel and pick",
         ax_role::button,
         {ax_action::cancel, ax_action::pick},
         {ax_action::cancel, ax_action::pick}},
        {"scroll area drops horizontal paging next to vertical",
         ax_role::scrollArea,
         {ax_action::scrollUpByPage, ax_action::scrollLeftByPage, ax_action::scrollDownByPage,
          ax_action::scrollRightByPage},
         {ax_action::scrollUpByPage, ax_action::scrollDownByPage}},
        {"downward paging alone is enough",
         ax_role::scrollArea,
         {ax_action::scrollRightByPage, ax_action::scrollDownByPage},
         {ax_action::scrollDownByPage}},
        {"horizontal paging alone kept",
         ax_role::scrollArea,
         {ax_action::scrollLeftByPage, ax_action::scrollRightByPage},
         {ax_action::scrollLeftByPage, ax_action::scrollRightByPage}},
        {"only scroll areas drop horizontal paging",
         ax_role::group,
         {ax_action::scrollUpByPage, ax_action::scrollLeftByPage},
         {ax_action::scrollUpByPage, ax_action::scrollLeftByPage}},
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
        {ax_action::zoomWindow, "zoom the window"},
        {"ZoomWindow", "zoom window"},
        {ax_action::scrollUpByPage, "scroll up"},
        {ax_action::scrollRightByPage, "scroll right"},
        {ax_action::showMenu, "show menu"},
        {ax_action::increment, "increment"},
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
