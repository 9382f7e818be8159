#pragma once

namespace orvik::hostile_peer {

// A rectangle on the screen, in pixels from the root window's origin.
struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ScreenRect&) const = default;
};

// Where a top-level window is: its frame, with the window manager's
// decorations as toolkits report it, and its client area inside.
struct WindowPlace {
    ScreenRect frame;
    ScreenRect client;
};

} // namespace orvik::hostile_peer
