#pragma once

#include "linux/x11/x_window_info.hpp"
#include "platform/geometry.hpp"

#include <optional>

namespace orvik::linux_desktop {

// Where a client window lies and what GTK declares of the margins it keeps
// inside it around its content (_GTK_FRAME_EXTENTS: the shadow it draws where
// the window manager composites).
struct ClientGeometry {
    // The window's area in root coordinates.
    Rect bounds;
    std::optional<FrameExtents> gtkFrameExtents;
};

// The root point where content of `contentSize` begins in the window: inside
// it by GTK's declared left and top margins, else centred in it (on a whole
// pixel), as GTK 4 draws its border inside its window when it declares no margins.
Point contentOrigin(const ClientGeometry& window, Size contentSize);

} // namespace orvik::linux_desktop
