#pragma once

// Helpers of the GTK tests: one private X server per test process, event
// pumping with a time limit, widget lookups, and a pointer driven through XTest.
#include "platform/user_interface.hpp"

#include <gtk/gtk.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvik::gtk::testing {

// Starts a private Xvfb display and opens it for GTK, once per process (GTK
// opens its display only once). Fails the calling test when it cannot.
void openPrivateDisplay();

// Handles GTK events until `done` answers true; false when `limit` passes first.
bool pumpUntil(const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(5));

// The toplevel window with that title; null when there is none.
GtkWidget* toplevelTitled(const std::string& title);

// The texts of the labels and the buttons below `widget`, in widget-tree order.
struct WidgetContents {
    std::vector<std::string> labels;
    std::vector<GtkWidget*> buttons;
};
WidgetContents widgetContents(GtkWidget* widget);

// The first widget of that type below `widget` (or itself); null when there is none.
GtkWidget* findWidget(GtkWidget* widget, GType type);

// The centre of a realised widget in root-window coordinates.
GdkPoint centreOnScreen(GtkWidget* widget);

platform::WindowOptions windowOptions(platform::WindowKind kind, const std::string& title,
                                      double width, double height);

// The X server's pointer, moved and pressed through the XTest extension on a
// connection of its own, as a user's mouse would be.
class SyntheticPointer {
  public:
    SyntheticPointer();
    ~SyntheticPointer();
    SyntheticPointer(const SyntheticPointer&) = delete;
    SyntheticPointer& operator=(const SyntheticPointer&) = delete;

    void moveTo(GdkPoint point);
    void press();
    void release();

  private:
    struct Connection;
    std::unique_ptr<Connection> connection_;
};

} // namespace orvik::gtk::testing
