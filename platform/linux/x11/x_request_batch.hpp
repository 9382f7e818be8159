#pragma once

// Requests about many windows sent together through the connection's XCB
// side, which sends every request before waiting for the first answer: one
// round trip for the whole batch where Xlib's calls would wait once per
// request. A request about a window that has gone answers absent.

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvik::linux_desktop {

// A property's format (8, 16 or 32) and its bytes as the server sent them.
struct RawProperty {
    std::uint8_t format = 0;
    std::string bytes;
};

// A text property's bytes (format 8); absent otherwise.
std::optional<std::string> textOf(const std::optional<RawProperty>& property);
// A property's 32-bit items (format 32); absent otherwise.
std::optional<std::vector<std::uint32_t>> itemsOf(const std::optional<RawProperty>& property);

struct PropertyRequest {
    Window window = None;
    Atom property = None;
};

// The whole value of each property; absent when the window or the property is missing.
std::vector<std::optional<RawProperty>> readProperties(Display* display,
                                                       std::span<const PropertyRequest> requests);

// Where a window lies, from its attributes, its geometry and its origin on the root.
struct WindowPlace {
    bool viewable = false;
    bool overrideRedirect = false;
    // In root coordinates.
    int rootX = 0;
    int rootY = 0;
    unsigned width = 0;
    unsigned height = 0;
};

std::vector<std::optional<WindowPlace>> readPlaces(Display* display,
                                                   std::span<const Window> windows);

// The child of the root holding each window (see topLevelWindow), asked level
// by level: one round trip per level of nesting, however many windows.
std::vector<std::optional<Window>> topLevelWindows(Display* display,
                                                   std::span<const Window> windows);

} // namespace orvik::linux_desktop
