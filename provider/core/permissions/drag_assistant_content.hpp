#pragma once

#include "common/ui/content.hpp"
#include "core/permissions/permission_kind.hpp"

#include <functional>
#include <string>

namespace orvik::core {

inline constexpr const char* dragAssistantTitle = "Drag OrvikTenzel Computer Use";

// The assistant panel's content for a permission: a close button running
// `close`, the instruction, and the tile that offers the bundle for dragging.
ui::Content dragAssistantContent(PermissionKind permission, const std::string& bundlePath,
                                 std::function<void()> close);

// The absolute file URL of a folder (a bundle), percent-encoded, with a trailing slash.
std::string folderURLString(const std::string& path);

} // namespace orvik::core
