#pragma once

#include "platform/window_server.hpp"

namespace orvik::app {

// One observation of the desktop, from finding the application to the last
// read of its window: while it lasts, the window server may answer its
// readings of the windows from one reading per change made meanwhile.
class WindowReadingsHeld {
  public:
    explicit WindowReadingsHeld(platform::WindowServer& windowServer)
        : windowServer_(windowServer) {
        windowServer_.holdWindowReadings(true);
    }
    ~WindowReadingsHeld() { windowServer_.holdWindowReadings(false); }
    WindowReadingsHeld(const WindowReadingsHeld&) = delete;
    WindowReadingsHeld& operator=(const WindowReadingsHeld&) = delete;

  private:
    platform::WindowServer& windowServer_;
};

} // namespace orvik::app
