#pragma once

#include "desktop/hostile_peer/screen_rect.hpp"

#include <memory>
#include <string>

namespace orvik::hostile_peer {

// The application's one top-level X window, 400 by 300 pixels. Xlib stays in
// x_window.cpp: its macros (None, Window, Status) break other sources.
class XWindow {
  public:
    struct Properties {
        std::string title;
        // _GTK_APPLICATION_ID; none when empty.
        std::string applicationId;
    };

    // Opens $DISPLAY, shows the window and waits until it is mapped; ends
    // the program when it cannot.
    explicit XWindow(const Properties& properties);
    ~XWindow();
    XWindow(const XWindow&) = delete;
    XWindow& operator=(const XWindow&) = delete;

    int connectionFd() const;
    // Handles the events that arrived: a window manager that reparents,
    // moves, resizes or decorates the window changes where it is.
    void handleEvents();
    // Where the window is on the screen, as it was after the last event.
    WindowPlace place() const { return place_; }

  private:
    struct Connection;
    void readPlace();

    std::unique_ptr<Connection> x_;
    WindowPlace place_;
};

} // namespace orvik::hostile_peer
