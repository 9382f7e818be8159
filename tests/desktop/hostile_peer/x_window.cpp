/*
 * Opens an X window, waits until it is mapped and keeps track of where it lies on the screen. The
 * constructor sets the title, class, process and optional application properties before mapping;
 * afterwards the owner polls connectionFd and calls handleEvents, which reads the place again
 * after events that can change it. readPlace combines the client area's root coordinates with the
 * window manager's decoration widths, and place() returns the stored result without asking the
 * server.
 */
#include "desktop/hostile_peer/x_window.hpp"

#include "desktop/hostile_peer/failure.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace orvik::hostile_peer {

namespace {

constexpr unsigned windowWidth = 400;
constexpr unsigned windowHeight = 300;
constexpr auto mapPatience = std::chrono::seconds(30);
char windowClassName[] = "orvik-hostile";

void setTextProperty(Display* display, Window window, const char* property,
                     const std::string& text) {
    XChangeProperty(display, window, XInternAtom(display, property, False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
}

} // namespace

// The decorations' widths the window manager tells (left, right, top,
// bottom); none before it decorates the window.
std::array<long, 4> frameExtents(Display* display, Window window, Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::array<long, 4> extents{};
    // Offset and length count 32-bit units. Data of format 32 arrives as an array of C long, also
    // where long has 64 bits, hence the cast below.
    if (XGetWindowProperty(display, window, property, 0, 4, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 4) {
        std::copy_n(reinterpret_cast<const long*>(data), 4, extents.begin());
    }
    // Xlib may hand over data even when the type or count does not fit.
    if (data) {
        XFree(data);
    }
    return extents;
}

struct XWindow::Connection {
    Display* display = nullptr;
    Window window = 0;
    Atom frameExtents = 0;
};

XWindow::XWindow(const Properties& properties) : x_(std::make_unique<Connection>()) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        fail("cannot open the display");
    }
    x_->display = display;
    const int screen = DefaultScreen(display);
    const Window window =
        XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, windowWidth, windowHeight,
                            0, BlackPixel(display, screen), WhitePixel(display, screen));
    x_->window = window;
    x_->frameExtents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XStoreName(display, window, properties.title.c_str());
    setTextProperty(display, window, "_NET_WM_NAME", properties.title);
    if (!properties.applicationId.empty()) {
        setTextProperty(display, window, "_GTK_APPLICATION_ID", properties.applicationId);
    }
    const long pid = getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    XClassHint classHint{windowClassName, windowClassName};
    XSetClassHint(display, window, &classHint);
    // Selected before mapping, so that the MapNotify awaited below is delivered.
    XSelectInput(display, window, StructureNotifyMask | PropertyChangeMask);
    XMapWindow(display, window);

    const auto giveUp = std::chrono::steady_clock::now() + mapPatience;
    for (bool mapped = false; !mapped;) {
        // XPending first, since events already in Xlib's queue would not make the socket readable;
        // it also flushes the map request to the server.
        while (!mapped && XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            mapped = event.type == MapNotify && event.xmap.window == window;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        pollfd readable{ConnectionNumber(display), POLLIN, 0};
        // The time left is checked before poll, for which a negative timeout means waiting without
        // end.
        if (!mapped && (left.count() <= 0 || poll(&readable, 1, int(left.count())) == 0)) {
            fail("the window was never mapped");
        }
    }
    // The loop above consumed its events without handleEvents, so the place is read here once.
    readPlace();
}

XWindow::~XWindow() {
    XCloseDisplay(x_->display);
}

int XWindow::connectionFd() const {
    return ConnectionNumber(x_->display);
}

void XWindow::handleEvents() {
    while (XPending(x_->display)) {
        XEvent event;
        XNextEvent(x_->display, &event);
        const bool decorated =
            event.type == PropertyNotify && event.xproperty.atom == x_->frameExtents;
        if (decorated || event.type == ConfigureNotify || event.type == ReparentNotify ||
            event.type == MapNotify) {
            readPlace();
        }
    }
}

void XWindow::readPlace() {
    XWindowAttributes attributes;
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translated to the root, because the attributes' own x and y are relative to the parent,
    // which may be the window manager's frame. On failure the last place stays.
    if (!XGetWindowAttributes(x_->display, x_->window, &attributes) ||
        !XTranslateCoordinates(x_->display, x_->window, attributes.root, 0, 0, &x, &y, &child)) {
        return;
    }
    const auto [left, right, top, bottom] = frameExtents(x_->display, x_->window, x_->frameExtents);
    place_.client = {x, y, attributes.width, attributes.height};
    // A client area at 100, 50 of 400 by 300 with widths 1, 1, 20 and 6 gives a frame at 99, 30 of
    // 402 by 326.
    place_.frame = {x - int(left), y - int(top), attributes.width + int(left + right),
                    attributes.height + int(top + bottom)};
}

} // namespace orvik::hostile_peer
