#pragma once

#include "core/permissions/permission_kind.hpp"
#include "core/permissions/permission_status_snapshot.hpp"
#include "platform/platform.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace orvik::app {

// The permission window's content: the bundle's icon and headings over a
// spinner, the cards of the missing permissions, or "Done". Every build
// replaces the whole content; nothing of the old one is reused.
class PermissionView : public std::enable_shared_from_this<PermissionView> {
  public:
    static std::shared_ptr<PermissionView>
    create(platform::Platform platform, std::shared_ptr<platform::Window> window,
           std::function<void(core::PermissionKind)> showDragAssistant,
           std::function<void()> close);

    const std::optional<core::PermissionStatusSnapshot>& permissionStatus() const {
        return permissionStatus_;
    }
    void setPermissionStatus(const core::PermissionStatusSnapshot& status) {
        permissionStatus_ = status;
    }
    void build();

  private:
    PermissionView(platform::Platform platform, std::shared_ptr<platform::Window> window,
                   std::function<void(core::PermissionKind)> showDragAssistant,
                   std::function<void()> close);
    // "Allow": the permission's settings pane opens, then the assistant shows.
    void allow(core::PermissionKind kind);

    platform::Platform platform_;
    std::weak_ptr<platform::Window> window_;
    std::string bundlePath_;
    std::function<void(core::PermissionKind)> showDragAssistant_;
    std::function<void()> close_;
    std::optional<core::PermissionStatusSnapshot> permissionStatus_;
};

} // namespace orvik::app
