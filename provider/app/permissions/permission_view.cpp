#include "app/permissions/permission_view.hpp"

#include "app/permissions/open_permission_settings.hpp"
#include "core/permissions/permission_window_content.hpp"

namespace orvik::app {

std::shared_ptr<PermissionView>
PermissionView::create(platform::Platform platform, std::shared_ptr<platform::Window> window,
                       std::function<void(core::PermissionKind)> showDragAssistant,
                       std::function<void()> close) {
    std::shared_ptr<PermissionView> view(new PermissionView(
        platform, std::move(window), std::move(showDragAssistant), std::move(close)));
    view->build();
    return view;
}

PermissionView::PermissionView(platform::Platform platform,
                               std::shared_ptr<platform::Window> window,
                               std::function<void(core::PermissionKind)> showDragAssistant,
                               std::function<void()> close)
    : platform_(platform), window_(window), bundlePath_(platform.workspace.mainBundlePath()),
      showDragAssistant_(std::move(showDragAssistant)), close_(std::move(close)) {}

void PermissionView::build() {
    auto window = window_.lock();
    if (!window)
        return;
    // The buttons hold the view weakly: the window owns them, not the other way round.
    std::weak_ptr<PermissionView> weak = shared_from_this();
    core::PermissionViewActions actions{[weak](core::PermissionKind kind) {
                                            if (auto self = weak.lock())
                                                self->allow(kind);
                                        },
                                        [weak] {
                                            if (auto self = weak.lock())
                                                self->close_();
                                        }};
    window->setContent(core::permissionWindowContent(permissionStatus_, bundlePath_, actions));
}

void PermissionView::allow(core::PermissionKind kind) {
    openPermissionSettings(platform_, kind);
    showDragAssistant_(kind);
}

} // namespace orvik::app
