/*
 * Opens a connection of its own to the X server, puts an unmanaged window on top and returns from
 * the constructor only after the server has reported it exposed. The destructor takes down the
 * window first, since that still needs the open connection.
 */
#include "e2e/cover_window.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdexcept>

namespace orvik::e2e {

struct CoverWindow::X {
    Display* display = nullptr;
    Window window = 0;
};

CoverWindow::CoverWindow(const std::string& display, Rectangle area, unsigned long rgb)
    : x_(std::make_unique<X>()) {
    x_->display = XOpenDisplay(display.c_str());
    if (!x_->display)
        throw std::runtime_error("cannot open display " + display);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = rgb; // a 24-bit TrueColor screen
    // Selected at creation, before the window is mapped, so that the first Expose event cannot be
    // missed; the wait below blocks until one comes.
    attributes.event_mask = ExposureMask;
    x_->window = XCreateWindow(
        x_->display, DefaultRootWindow(x_->display), area.x, area.y,
        static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), 0, CopyFromParent,
        InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XMapRaised(x_->display, x_->window);
    // Drawn once the server reports it exposed.
    XEvent event;
    XWindowEvent(x_->display, x_->window, ExposureMask, &event);
    XSync(x_->display, False);
}

CoverWindow::~CoverWindow() {
    XDestroyWindow(x_->display, x_->window);
    XCloseDisplay(x_->display);
}

} // namespace orvik::e2e
