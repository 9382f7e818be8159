#include "core/permissions/permission_kind.hpp"

namespace orvik::core {

std::optional<PermissionKind> permissionKindNamed(std::string_view word) {
    if (word == "accessibility")
        return PermissionKind::accessibility;
    if (word == "screenshots" || word == "screen" || word == "screen-recording")
        return PermissionKind::screenshots;
    return std::nullopt;
}

} // namespace orvik::core
