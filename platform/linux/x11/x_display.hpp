#pragma once

// One X connection and the property reads every X service of this backend
// needs. Windows come and go between two calls, so a request about a window
// that no longer exists answers "absent" instead of ending the process (the
// library's default error handler exits).

#include <X11/Xlib.h>

#include <array>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvik::linux_desktop {

struct DisplayClose {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayClose>;

// Opens the named display (DISPLAY when the name is empty) with an error
// handler that ignores errors about vanished resources; null when it cannot be opened.
DisplayPtr openDisplay(const std::string& name = {});

Atom internAtom(Display* display, const char* name);
// The name of an atom; empty for an atom the server does not know.
std::string atomName(Display* display, Atom atom);

// A text property (UTF8_STRING, STRING or another 8-bit type); absent when
// the window or the property is missing.
std::optional<std::string> textProperty(Display* display, Window window, Atom property);

// A property of 32-bit items (CARDINAL, WINDOW, ATOM); absent when the window
// or the property is missing or holds another format.
std::optional<std::vector<std::uint32_t>> itemsProperty(Display* display, Window window,
                                                        Atom property);

// The children of a window, bottom to top in stacking order; empty when it is gone.
std::vector<Window> childWindows(Display* display, Window window);

// How a window takes part in the stacking order, from its attributes.
struct WindowKind {
    bool inputOnly = false;
    bool viewable = false;
    bool overrideRedirect = false;
};

// The kind of each window, asked of all of them at once: one round trip
// however many there are. Absent for a window that has gone.
std::vector<std::optional<WindowKind>> windowKinds(Display* display,
                                                   const std::vector<Window>& windows);

// The child of the root that holds `window` (the window manager's frame of a
// client, or the window itself when it is a child of the root); absent when
// the window is gone.
std::optional<Window> topLevelWindow(Display* display, Window window);

// Sends a client message about `window` to the root, where the window manager
// listens (EWMH requests); false when it could not be sent.
bool sendToWindowManager(Display* display, Window window, Atom messageType,
                         const std::array<long, 5>& data);

} // namespace orvik::linux_desktop
