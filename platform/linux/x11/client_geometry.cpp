#include "linux/x11/client_geometry.hpp"

#include <cmath>

namespace orvik::linux_desktop {

Point contentOrigin(const ClientGeometry& window, Size contentSize) {
    if (window.gtkFrameExtents) {
        return {window.bounds.x + window.gtkFrameExtents->left,
                window.bounds.y + window.gtkFrameExtents->top};
    }
    // Windows lie on whole pixels, and so does what is drawn in them.
    return {window.bounds.x + std::floor((window.bounds.width - contentSize.width) / 2),
            window.bounds.y + std::floor((window.bounds.height - contentSize.height) / 2)};
}

} // namespace orvik::linux_desktop
