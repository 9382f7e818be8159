// The GTK interface on a private X server: real sizes and positions, the
// texts of the widgets, and buttons that run their actions.
#include "core/permissions/drag_assistant_content.hpp"
#include "core/permissions/permission_window_content.hpp"
#include "gtk/gtk_main_loop.hpp"
#include "gtk/gtk_test_support.hpp"
#include "gtk/gtk_user_interface.hpp"
#include "support/child_process.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <vector>

namespace orvik::gtk::testing {
namespace {

// Covers the path from the window options to the mapped X window, and from a pointer click back to
// the action. The snapshot's first flag is true and its second false, and the view built from it
// is expected to offer one row, Screenshots, with one button.
TEST(GtkInterface, PermissionWindowHasItsSizeTextsAndWorkingButtons) {
    openPrivateDisplay();
    GtkMainLoop loop;
    GtkUserInterface interface(loop);
    auto window = interface.createWindow(
        windowOptions(platform::WindowKind::titled, core::permissionWindowTitle, 300, 315));
    // The action lambda holds a reference to this vector, so it has to stay in scope while clicks
    // can still arrive.
    std::vector<core::PermissionKind> allowed;
    core::PermissionViewActions actions{[&](core::PermissionKind k) { allowed.push_back(k); },
                                        [] {}};
    window->setContent(core::permissionWindowContent(core::PermissionStatusSnapshot{true, false},
                                                     "/nonexistent/Computer Use.app", actions));
    window->center();
    window->makeKeyAndOrderFront();
    auto widget = toplevelTitled(core::permissionWindowTitle);
    ASSERT_TRUE(widget);
    // Mapping is finished by events from the X server, so they must be pumped first. Before that,
    // size and origin need not be the final ones.
    ASSERT_TRUE(pumpUntil([&] { return gtk_widget_get_mapped(widget); }));

    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 315);
    // Centred in the work area (the whole screen: no window manager runs).
    auto monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
    GdkRectangle screen{}, area{};
    gdk_monitor_get_geometry(monitor, &screen);
    gdk_monitor_get_workarea(monitor, &area);
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    // For a work area of 1000 by 800 at 0,0 this gives x = (1000 - 300) / 2 = 350 and y = (800 -
    // 315) / 2 = 242, as integer division drops the half. On a screen 800 high, the frame's bottom
    // edge is then 800 - 242 - 315 = 243.
    EXPECT_EQ(x, area.x + (area.width - 300) / 2);
    EXPECT_EQ(y, area.y + (area.height - 315) / 2);
    // The frame is reported with its origin at the bottom left.
    EXPECT_EQ(window->frame(), (Rect{double(x), double(screen.height - y - 315), 300, 315}));

    // "Allow" shows up among the labels because the walk also enters the button and finds the
    // label inside it.
    const auto contents = widgetContents(widget);
    EXPECT_EQ(contents.labels, (std::vector<std::string>{
                                   "Enable OrvikTenzel Computer Use",
                                   "Grant permissions so Orvik Tenzel can use apps when you ask.",
                                   "Screenshots", "Capture windows for visual state", "Allow"}));
    // An assertion that ends the test here, since the next step indexes the first button.
    ASSERT_EQ(contents.buttons.size(), 1u);

    // A click of the real pointer on "Allow" runs its action.
    auto allow = contents.buttons[0];
    // The click position is computed from the button's allocation and its toplevel's window, so
    // the button has to be on screen first.
    ASSERT_TRUE(pumpUntil([&] { return gtk_widget_get_mapped(allow); }));
    SyntheticPointer pointer;
    pointer.moveTo(centreOnScreen(allow));
    pointer.press();
    pointer.release();
    // The click travels over the pointer's own connection to the server and from there to GTK, so
    // it arrives some time after release() returns. Pumping lets GTK handle it.
    ASSERT_TRUE(pumpUntil([&] { return !allowed.empty(); }));
    // Comparing the whole vector also shows that one click ran the action once, not twice.
    EXPECT_EQ(allowed, std::vector<core::PermissionKind>{core::PermissionKind::screenshots});

    // The action object lives exactly as long as its button.
    std::weak_ptr<const ui::ButtonTarget> target =
        *static_cast<ui::ButtonTargetRef*>(g_object_get_data(G_OBJECT(allow), ui::buttonTargetKey));
    // The weak pointer does not keep the action object alive, so it can tell when the last owner
    // lets go. It must be live here, or the check after the content change would prove nothing.
    ASSERT_FALSE(target.expired());
    // New content replaces the old widgets, and the button's attached data goes with it. The
    // pointer in allow must not be used from here on.
    window->setContent(core::permissionWindowContent(std::nullopt, "/x.app", actions));
    EXPECT_TRUE(target.expired());
}

TEST(GtkInterface, PanelSitsExactlyAtItsOrigin) {
    openPrivateDisplay();
    GtkMainLoop loop;
    GtkUserInterface interface(loop);
    auto panel = interface.createWindow(
        windowOptions(platform::WindowKind::floatingPanel, core::dragAssistantTitle, 390, 92));
    panel->setContent(
        core::dragAssistantContent(core::PermissionKind::accessibility, "/x.app", [] {}));
    // The origin is set before the panel is shown, and the checks below expect the mapped window
    // to keep it instead of being placed elsewhere.
    panel->setFrameOrigin({100, 200});
    panel->orderFrontRegardless();
    auto widget = toplevelTitled(core::dragAssistantTitle);
    ASSERT_TRUE(widget);
    ASSERT_TRUE(pumpUntil([&] { return gtk_widget_get_mapped(widget); }));

    GdkRectangle screen{};
    gdk_monitor_get_geometry(gdk_display_get_monitor(gdk_display_get_default(), 0), &screen);
    int x = 0, y = 0;
    gdk_window_get_origin(gtk_widget_get_window(widget), &x, &y);
    EXPECT_EQ(x, 100);
    // On a screen 800 high, a bottom edge at 200 and a height of 92 put the top edge at 800 - 200
    // - 92 = 508, counted downwards as X does.
    EXPECT_EQ(y, screen.height - 200 - 92); // the origin is the bottom-left corner
    EXPECT_EQ(gdk_window_get_width(gtk_widget_get_window(widget)), 390);
    EXPECT_EQ(gdk_window_get_height(gtk_widget_get_window(widget)), 92);
    EXPECT_EQ(panel->frame(), (Rect{100, 200, 390, 92}));

    EXPECT_EQ(widgetContents(widget).labels,
              (std::vector<std::string>{
                  "Drag OrvikTenzel Computer Use into the list above to allow Accessibility.",
                  "OrvikTenzel Computer Use"}));
    // Hiding is checked through the interface's own answer, without pumping events in between.
    panel->orderOut();
    EXPECT_FALSE(panel->isVisible());
}

TEST(GtkInterface, PreselectedPermissionAlreadyGrantedEndsTheProgramAtOnce) {
    // Besides starting the server, this puts its name into DISPLAY of the test process, so that a
    // child inheriting the environment can find it.
    openPrivateDisplay();
    // The provider's empty simulated desktop grants both permissions.
    const auto result =
        orvik::testing::runToEnd(ORVIK_PROVIDER_PROGRAM, {"--permission", "screenshots"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
}

} // namespace
} // namespace orvik::gtk::testing
