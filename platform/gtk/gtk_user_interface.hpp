#pragma once

#include "gtk/gtk_main_loop.hpp"
#include "platform/user_interface.hpp"

#include <functional>

namespace orvik::gtk {

// Windows and panels on GTK 3. Frames are reported and taken in the screen
// list's coordinates (origin at the bottom left of the primary monitor).
class GtkUserInterface final : public platform::UserInterface {
  public:
    explicit GtkUserInterface(GtkMainLoop& mainLoop) : mainLoop_(mainLoop) {}
    std::shared_ptr<platform::Window> createWindow(const platform::WindowOptions& options) override;
    void setLastWindowClosedHandler(std::function<void()> handler) override;
    ui::Appearance appearance() override;

    // A titled window closed: ends the application when it was the last open one.
    void titledWindowClosed();
    GtkMainLoop& mainLoop() { return mainLoop_; }
    int openTitledWindows = 0;

  private:
    GtkMainLoop& mainLoop_;
    std::function<void()> lastWindowClosed_;
};

} // namespace orvik::gtk
