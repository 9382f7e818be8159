#include "gtk/gtk_user_interface.hpp"

#include "gtk/gtk_content.hpp"

#include <gtk/gtk.h>

namespace orvik::gtk {

namespace {

GdkMonitor* primaryMonitor() {
    auto display = gdk_display_get_default();
    auto monitor = gdk_display_get_primary_monitor(display);
    return monitor ? monitor : gdk_display_get_monitor(display, 0);
}

// The height that turns top-left coordinates into bottom-left ones.
int primaryHeight() {
    GdkRectangle geometry{};
    if (auto monitor = primaryMonitor())
        gdk_monitor_get_geometry(monitor, &geometry);
    return geometry.y + geometry.height;
}

Rect flipped(const GdkRectangle& r) {
    return {double(r.x), double(primaryHeight() - r.y - r.height), double(r.width),
            double(r.height)};
}

class GtkWindowHandle final : public platform::Window {
  public:
    GtkWindowHandle(GtkUserInterface& owner, const platform::WindowOptions& options)
        : owner_(owner), options_(options) {
        const bool titled = options.kind == platform::WindowKind::titled;
        window_ = gtk_window_new(titled ? GTK_WINDOW_TOPLEVEL : GTK_WINDOW_POPUP);
        g_object_ref_sink(window_);
        gtk_window_set_title(GTK_WINDOW(window_), options.title.c_str());
        gtk_window_set_resizable(GTK_WINDOW(window_), false);
        gtk_window_set_default_size(GTK_WINDOW(window_), int(options.contentSize.width),
                                    int(options.contentSize.height));
        if (titled) {
            ++owner_.openTitledWindows;
            g_signal_connect(window_, "delete-event",
                             G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer self) -> gboolean {
                                 static_cast<GtkWindowHandle*>(self)->close();
                                 return true; // hidden, not destroyed: it can be shown again
                             }),
                             this);
            g_signal_connect(
                window_, "notify::is-active",
                G_CALLBACK(+[](GObject* window, GParamSpec*, gpointer self) {
                    if (gtk_window_is_active(GTK_WINDOW(window)))
                        static_cast<GtkWindowHandle*>(self)->owner_.mainLoop().windowBecameActive();
                }),
                this);
        } else {
            gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_UTILITY);
            gtk_window_set_keep_above(GTK_WINDOW(window_), true);
            gtk_window_set_accept_focus(GTK_WINDOW(window_), false);
        }
    }

    ~GtkWindowHandle() override {
        if (!closed_ && options_.kind == platform::WindowKind::titled)
            --owner_.openTitledWindows;
        g_signal_handlers_disconnect_by_data(window_, this);
        gtk_widget_destroy(window_);
        g_object_unref(window_);
    }

    Rect frame() override {
        int x = 0, y = 0;
        gtk_window_get_position(GTK_WINDOW(window_), &x, &y);
        // Before the window is on screen GTK knows no size yet: it will be the content size.
        int width = int(options_.contentSize.width), height = int(options_.contentSize.height);
        if (gtk_widget_get_mapped(window_))
            gtk_window_get_size(GTK_WINDOW(window_), &width, &height);
        return flipped({x, y, width, height});
    }

    void setFrameOrigin(Point origin) override {
        const auto current = frame();
        gtk_window_move(GTK_WINDOW(window_), int(origin.x),
                        int(primaryHeight() - origin.y - current.height));
    }

    void center() override {
        GdkRectangle area{};
        if (auto monitor = primaryMonitor())
            gdk_monitor_get_workarea(monitor, &area);
        const auto current = frame();
        gtk_window_move(GTK_WINDOW(window_), int(area.x + (area.width - current.width) / 2),
                        int(area.y + (area.height - current.height) / 2));
    }

    std::optional<platform::Screen> screen() override {
        auto display = gdk_display_get_default();
        auto gdkWindow = gtk_widget_get_window(window_);
        GdkMonitor* monitor =
            gdkWindow ? gdk_display_get_monitor_at_window(display, gdkWindow) : primaryMonitor();
        if (!monitor)
            return std::nullopt;
        GdkRectangle geometry{}, area{};
        gdk_monitor_get_geometry(monitor, &geometry);
        gdk_monitor_get_workarea(monitor, &area);
        platform::Screen screen;
        screen.frame = flipped(geometry);
        screen.visibleFrame = flipped(area);
        screen.backingScaleFactor = gdk_monitor_get_scale_factor(monitor);
        return screen;
    }

    bool isVisible() override { return gtk_widget_get_visible(window_); }

    void makeKeyAndOrderFront() override {
        show();
        gtk_window_present(GTK_WINDOW(window_));
    }

    void orderFrontRegardless() override {
        show();
        if (auto gdkWindow = gtk_widget_get_window(window_))
            gdk_window_raise(gdkWindow);
    }

    void orderOut() override { gtk_widget_hide(window_); }

    void close() override {
        gtk_widget_hide(window_);
        if (closed_ || options_.kind != platform::WindowKind::titled)
            return;
        closed_ = true;
        owner_.titledWindowClosed();
    }

    void setContent(ui::Content content) override {
        if (auto old = gtk_bin_get_child(GTK_BIN(window_)))
            gtk_widget_destroy(old); // its buttons' action objects go with it
        auto built = buildContent(content, options_.contentSize.width, options_.contentSize.height,
                                  owner_.appearance());
        // The window keeps its size whatever the theme's fonts need: content
        // that does not fit is cut off at the bottom instead of growing the window.
        auto widget = gtk_scrolled_window_new(nullptr, nullptr);
        gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(widget), GTK_POLICY_NEVER,
                                       GTK_POLICY_EXTERNAL);
        gtk_widget_set_size_request(widget, int(options_.contentSize.width),
                                    int(options_.contentSize.height));
        gtk_container_add(GTK_CONTAINER(widget), built);
        gtk_container_add(GTK_CONTAINER(window_), widget);
        if (isVisible())
            gtk_widget_show_all(widget);
    }

  private:
    void show() {
        if (closed_ && options_.kind == platform::WindowKind::titled) {
            closed_ = false;
            ++owner_.openTitledWindows;
        }
        gtk_widget_show_all(window_);
    }

    GtkUserInterface& owner_;
    platform::WindowOptions options_;
    GtkWidget* window_ = nullptr;
    bool closed_ = false;
};

} // namespace

std::shared_ptr<platform::Window>
GtkUserInterface::createWindow(const platform::WindowOptions& options) {
    return std::make_shared<GtkWindowHandle>(*this, options);
}

void GtkUserInterface::setLastWindowClosedHandler(std::function<void()> handler) {
    lastWindowClosed_ = std::move(handler);
}

void GtkUserInterface::titledWindowClosed() {
    if (--openTitledWindows == 0 && lastWindowClosed_)
        lastWindowClosed_();
}

// The theme's preference for a dark variant; high contrast is not reported.
ui::Appearance GtkUserInterface::appearance() {
    gboolean dark = false;
    if (auto settings = gtk_settings_get_default())
        g_object_get(settings, "gtk-application-prefer-dark-theme", &dark, nullptr);
    return dark ? ui::Appearance::darkAqua : ui::Appearance::aqua;
}

} // namespace orvik::gtk
