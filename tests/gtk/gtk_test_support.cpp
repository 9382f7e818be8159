/*
 * Gives the GTK tests a private X server, a way to wait for events, and real input. A test calls
 * openPrivateDisplay first, because the other helpers work on the display opened there. Widget
 * lookups share one recursive walk, visit, and return borrowed pointers that last as long as the
 * widgets do. SyntheticPointer sends input over a second connection to the same server, so its
 * effects become visible to GTK once pumpUntil has handled the events.
 */
#include "gtk/gtk_test_support.hpp"

#include "gtk/gtk_main_loop.hpp"
#include "support/xvfb_server.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <thread>

// Last: Xlib's macros (None, Bool, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace orvik::gtk::testing {

void openPrivateDisplay() {
    // Static, so the server outlives the single test and is shared by the later ones in this
    // process.
    static std::unique_ptr<orvik::testing::XvfbServer> server;
    if (server)
        return;
    server = std::make_unique<orvik::testing::XvfbServer>();
    ::setenv("DISPLAY", server->display().c_str(), 1);
    ::unsetenv("WAYLAND_DISPLAY");
    // No accessibility bus runs beside the private display: GTK loads no
    // bridge to one (which would keep its connection until the process ends).
    ::setenv("NO_AT_BRIDGE", "1", 1);
    // The environment is changed before this call because GTK reads it while opening the display.
    // Later changes would not move it to another server.
    ASSERT_TRUE(openDisplay());
}

// The condition is tested before any event is handled, so one that already holds returns true at
// once, even with a limit of zero.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        while (gtk_events_pending())
            gtk_main_iteration();
        // Sends the requests still buffered and waits until the server has processed them, so that
        // the events they cause can be handled in the next round.
        gdk_display_sync(gdk_display_get_default());
        if (std::chrono::steady_clock::now() > end)
            return false;
        // A short pause keeps the loop from spinning while input from another connection is on its
        // way.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Windows without a title are skipped, since a null title cannot be compared. If several windows
// share the title, the last one in GTK's list is returned.
GtkWidget* toplevelTitled(const std::string& title) {
    GList* windows = gtk_window_list_toplevels();
    GtkWidget* found = nullptr;
    for (GList* w = windows; w; w = w->next)
        if (auto t = gtk_window_get_title(GTK_WINDOW(w->data)); t && title == t)
            found = GTK_WIDGET(w->data);
    // Frees the list cells alone; the windows belong to GTK.
    g_list_free(windows);
    return found;
}

namespace {

// Visits the parent before its children and the children in container order, which gives the
// callers their widget-tree order. The child list is a fresh copy that must be freed here.
void visit(GtkWidget* widget, const std::function<void(GtkWidget*)>& each) {
    each(widget);
    if (!GTK_IS_CONTAINER(widget))
        return;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child; child = child->next)
        visit(GTK_WIDGET(child->data), each);
    g_list_free(children);
}

} // namespace

WidgetContents widgetContents(GtkWidget* widget) {
    WidgetContents contents;
    visit(widget, [&](GtkWidget* w) {
        if (GTK_IS_LABEL(w))
            contents.labels.push_back(gtk_label_get_text(GTK_LABEL(w)));
        if (GTK_IS_BUTTON(w))
            contents.buttons.push_back(w);
    });
    return contents;
}

GtkWidget* findWidget(GtkWidget* widget, GType type) {
    GtkWidget* found = nullptr;
    visit(widget, [&](GtkWidget* w) {
        // The walk cannot be stopped early, so the test of found keeps the first match and ignores
        // later ones.
        if (!found && G_TYPE_CHECK_INSTANCE_TYPE(w, type))
            found = w;
    });
    return found;
}

GdkPoint centreOnScreen(GtkWidget* widget) {
    GtkAllocation allocation{};
    gtk_widget_get_allocation(widget, &allocation);
    int x = 0, y = 0;
    // A widget of 100 by 40 has its centre at (50, 20). That point is converted to the toplevel's
    // coordinates, and adding the toplevel's origin on the root window makes it a screen position.
    gtk_widget_translate_coordinates(widget, gtk_widget_get_toplevel(widget), allocation.width / 2,
                                     allocation.height / 2, &x, &y);
    int originX = 0, originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(gtk_widget_get_toplevel(widget)), &originX,
                          &originY);
    return {originX + x, originY + y};
}

platform::WindowOptions windowOptions(platform::WindowKind kind, const std::string& title,
                                      double width, double height) {
    platform::WindowOptions result;
    result.kind = kind;
    result.title = title;
    result.contentSize = {width, height};
    return result;
}

// XOpenDisplay(nullptr) takes the server from DISPLAY, so openPrivateDisplay has to run before a
// pointer is created.
struct SyntheticPointer::Connection {
    Display* display = XOpenDisplay(nullptr);
    ~Connection() {
        if (display)
            XCloseDisplay(display);
    }
};

SyntheticPointer::SyntheticPointer() : connection_(std::make_unique<Connection>()) {
    int event = 0, error = 0, major = 0, minor = 0;
    // Without a connection the extension query must not run, hence the order of the two tests.
    // When this throws, connection_ is already built, so its destructor closes the display.
    if (!connection_->display ||
        !XTestQueryExtension(connection_->display, &event, &error, &major, &minor))
        throw std::runtime_error("no X display with the XTest extension is reachable");
}

// Defined here, where Connection is complete, because unique_ptr needs the full type to delete it.
SyntheticPointer::~SyntheticPointer() = default;

// Each event reaches the server before the call returns.
void SyntheticPointer::moveTo(GdkPoint point) {
    // Screen -1 means the screen the pointer is on now; the coordinates are absolute on its root
    // window.
    XTestFakeMotionEvent(connection_->display, -1, point.x, point.y, CurrentTime);
    XSync(connection_->display, False);
}

void SyntheticPointer::press() {
    // Button 1 is the primary button. It stays down on the server until release() is called.
    XTestFakeButtonEvent(connection_->display, 1, True, CurrentTime);
    XSync(connection_->display, False);
}

void SyntheticPointer::release() {
    XTestFakeButtonEvent(connection_->display, 1, False, CurrentTime);
    XSync(connection_->display, False);
}

} // namespace orvik::gtk::testing
