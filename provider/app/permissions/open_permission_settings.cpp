#include "app/permissions/open_permission_settings.hpp"

#include "app/system/standard_error.hpp"
#include "core/permissions/system_settings_links.hpp"

namespace orvik::app {

void openPermissionSettings(platform::Platform& platform, core::PermissionKind kind) {
    if (kind == core::PermissionKind::screenshots)
        platform.windowServer.requestScreenCaptureAccess();
    const auto link = core::systemSettingsLink(kind);
    if (!platform.workspace.openURL(link))
        writeStandardErrorLine("orvik-computer-use-macos: nothing opened " + link);
}

} // namespace orvik::app
