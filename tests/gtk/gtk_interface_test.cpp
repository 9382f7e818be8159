// The GTK interface on a private X server: real sizes and positions, the
// texts of the widgets, and buttons that run their actions.
#include "core/permissions/drag_assistant_content.hpp"
#include "core/permissions/permission_window_content.hpp"
#include "gtk/gtk_main_loop.hpp"
#include "gtk/gtk_user_interface.hpp"
#include "support/child_process.hpp"
#include "support/xvfb_server.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace orvik::gtk {
namespace {

// GTK opens its display once per process: one server serves every test.
void openPrivateDisplay() {
    static std::unique_ptr<orvik::testing::XvfbServer> server;
    if (server)
        return;
    server = std::make_unique<orvik::testing::XvfbServer>();
    ::setenv("DISPLAY", server->display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    ASSERT_TRUE(openDisplay());
}

// Lets GTK and the X server settle: handles events until `done` or a time limit.
template <typename Predicate> bool pumpUntil(Predicate done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
        while (gtk_events_pending())
            gtk_main_iteration();
        gdk_display_sync(gdk_display_get_default());
        if (std::chrono::steady_clock::now() > limit)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void collect(GtkWidget* widget, std::vector<std::string>& labels,
             std::vector<GtkWidget*>& buttons) {
    if (GTK_IS_LABEL(widget))
        labels.push_back(gtk_label_get_text(GTK_LABEL(widget)));
    if (GTK_IS_BUTTON(widget))
        buttons.push_back(widget);
    if (GTK_IS_CONTAINER(widget)) {
        GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
        for (GList* child = children; child; child = child->next)
            collect(GTK_WIDGET(child->data), labels, buttons);
        g_list_free(children);
    }
}

GtkWidget* toplevelTitled(const std::string& title) {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* w = windows; w; w = w->next)
        if (auto t = gtk_window_get_title(GTK_WINDOW(w->data)); t && title == t)
            found = GTK_WIDGET(w->data);
    g_list_free(windows);
    return found;
}

platform::WindowOptions options(platform::WindowKind kind, const char* title, double width,
                                double height) {
    platform::WindowOptions result;
    result.kind = kind;
    result.title = title;
    result.contentSize = {width, height};
    return result;
}

TEST(GtkInterface, PermissionWindowHasItsSizeTextsAndWorkingButtons) {
    openPrivateDisplay();
    GtkMainLoop loop;
    GtkUserInterface interface(loop);
    auto window = interface.createWindow(
        options(platform::WindowKind::titled, core::permissionWindowTitle, 300, 315));
    std::vector<core::PermissionKind> allowed;
    core::PermissionViewActions actions{[&](core::PermissionKind k) { allowed.push_back(k); },
                                        [] {}};
    window->setContent(core::permissionWindowContent(core::PermissionStatusSnapshot{true, false},
                                                     "/nonexistent/Computer Use.app", actions));
    window->makeKeyAndOrderFront();
    auto widget = toplevelTitled(core::permissionWindowTitle);
    ASSERT_TRUE(widget);
    ASSERT_TRUE(pumpUntil([&] { return gtk_widget_get_mapped(widget); }));

    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 315);
    EXPECT_EQ(window->frame().width, 300);

    std::vector<std::string> labels;
    std::vector<GtkWidget*> buttons;
    collect(widget, labels, buttons);
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "Enable OrvikTenzel Computer Use",
                          "Grant permissions so Orvik Tenzel can use apps when you ask.",
                          "Screenshots", "Capture windows for visual state", "Allow"}));
    ASSERT_EQ(buttons.size(), 1u);
    gtk_button_clicked(GTK_BUTTON(buttons[0]));
    EXPECT_EQ(allowed, std::vector<core::PermissionKind>{core::PermissionKind::screenshots});

    // The action object lives exactly as long as its button.
    std::weak_ptr<const ui::ButtonTarget> target = *static_cast<ui::ButtonTargetRef*>(
        g_object_get_data(G_OBJECT(buttons[0]), ui::buttonTargetKey));
    window->setContent(core::permissionWindowContent(std::nullopt, "/x.app", actions));
    EXPECT_TRUE(target.expired());
}

TEST(GtkInterface, PanelSitsExactlyAtItsOrigin) {
    openPrivateDisplay();
    GtkMainLoop loop;
    GtkUserInterface interface(loop);
    auto panel = interface.createWindow(
        options(platform::WindowKind::floatingPanel, core::dragAssistantTitle, 390, 92));
    panel->setContent(
        core::dragAssistantContent(core::PermissionKind::accessibility, "/x.app", [] {}));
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
    EXPECT_EQ(y, screen.height - 200 - 92); // the origin is the bottom-left corner
    EXPECT_EQ(gdk_window_get_width(gtk_widget_get_window(widget)), 390);
    EXPECT_EQ(gdk_window_get_height(gtk_widget_get_window(widget)), 92);
    EXPECT_EQ(panel->frame(), (Rect{100, 200, 390, 92}));

    std::vector<std::string> labels;
    std::vector<GtkWidget*> buttons;
    collect(widget, labels, buttons);
    EXPECT_EQ(labels,
              (std::vector<std::string>{
                  "Drag OrvikTenzel Computer Use into the list above to allow Accessibility.",
                  "OrvikTenzel Computer Use"}));
    panel->orderOut();
    EXPECT_FALSE(panel->isVisible());
}

TEST(GtkInterface, PreselectedPermissionAlreadyGrantedEndsTheProgramAtOnce) {
    openPrivateDisplay();
    // The provider's empty simulated desktop grants both permissions.
    const auto result =
        orvik::testing::runToEnd(ORVIK_PROVIDER_PROGRAM, {"--permission", "screenshots"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
}

} // namespace
} // namespace orvik::gtk
