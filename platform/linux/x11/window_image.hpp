#pragma once

#include "platform/image.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

namespace orvik::linux_desktop {

// Reads the pixels of top-level windows on one connection through a shared
// memory segment kept between reads (grown when a window needs more), or with
// a plain image request when shared memory is not available. Not thread-safe:
// the connection's owner serialises it.
class WindowImageReader {
  public:
    explicit WindowImageReader(Display* display);
    ~WindowImageReader();
    WindowImageReader(const WindowImageReader&) = delete;
    WindowImageReader& operator=(const WindowImageReader&) = delete;

    // The window's pixels at its own size as RGBA; null when it is gone,
    // not viewable, or its pixels cannot be read.
    platform::ImageRef read(Window window);

  private:
    XImage* sharedImage(Visual* visual, int depth, int width, int height);
    void releaseSegment();
    platform::ImageRef readShared(Window window, Visual* visual, int depth, int width, int height);
    platform::ImageRef readPlain(Window window, int width, int height);

    Display* display_;
    bool sharedMemory_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
    std::size_t segmentSize_ = 0;
};

} // namespace orvik::linux_desktop
