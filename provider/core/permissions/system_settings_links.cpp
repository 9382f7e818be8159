#include "core/permissions/system_settings_links.hpp"

namespace orvik::core {

std::string systemSettingsLink(PermissionKind kind) {
    switch (kind) {
    case PermissionKind::accessibility:
        return "x-apple.systempreferences:com.apple.preference.security?Privacy_Accessibility";
    case PermissionKind::screenshots:
        return "x-apple.systempreferences:com.apple.preference.security?Privacy_ScreenCapture";
    }
    return {};
}

bool isSystemSettingsBundleIdentifier(const std::string& bundleIdentifier) {
    return bundleIdentifier == "com.apple.systempreferences" ||
           bundleIdentifier == "com.apple.SystemSettings";
}

} // namespace orvik::core
