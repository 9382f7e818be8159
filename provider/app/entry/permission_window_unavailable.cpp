#include "app/entry/permission_window_unavailable.hpp"

#include "app/system/standard_error.hpp"

namespace orvik::app {

int reportPermissionWindowUnavailable(std::optional<core::PermissionKind>) {
    writeStandardErrorLine(
        "orvik-computer-use-macos: the permission window is not available in this build");
    return 1;
}

} // namespace orvik::app
