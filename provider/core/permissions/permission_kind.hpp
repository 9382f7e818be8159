#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace orvik::core {

// The two privacy permissions the provider needs.
enum class PermissionKind { accessibility, screenshots };

inline constexpr std::array<PermissionKind, 2> allPermissionKinds = {PermissionKind::accessibility,
                                                                     PermissionKind::screenshots};

// The permission that a word of the command line names ("accessibility";
// "screenshots", "screen" or "screen-recording"); exact and case-sensitive,
// anything else names none.
std::optional<PermissionKind> permissionKindNamed(std::string_view word);

} // namespace orvik::core
