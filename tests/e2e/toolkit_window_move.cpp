/*
 * Opens an Xlib connection of its own for a single client message, sent to the root window, and
 * closes it again before returning.
 */
#include "e2e/toolkit_window_move.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdexcept>

namespace orvik::e2e {

void moveClientWindow(const std::string& display, std::uint32_t window, int x, int y) {
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        throw std::runtime_error("cannot open display " + display);
    // _NET_MOVERESIZE_WINDOW: static gravity (the client's own corner), x and
    // y given, from a pager.
    constexpr long staticGravity = StaticGravity;
    // Bits 8 and 9 mark x and y as present; the width and height bits stay clear, so the window
    // keeps its size.
    constexpr long xAndYGiven = (1L << 8) | (1L << 9);
    constexpr long fromPager = 2L << 12;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection, "_NET_MOVERESIZE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = staticGravity | xAndYGiven | fromPager;
    event.xclient.data.l[1] = x;
    event.xclient.data.l[2] = y;
    // The message names the client window but goes to the root with these masks, which is where a
    // window manager listens.
    XSendEvent(connection, DefaultRootWindow(connection), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(connection, False);
    XCloseDisplay(connection);
}

} // namespace orvik::e2e
