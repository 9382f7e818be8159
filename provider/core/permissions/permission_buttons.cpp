#include "core/permissions/permission_buttons.hpp"

namespace orvik::core {

ui::Button permissionPushButton(const std::string& title, std::function<void()> action) {
    ui::Button button;
    button.style = ui::ButtonStyle::push;
    button.title = title;
    button.font = {13, ui::FontWeight::semibold};
    button.contentTint = ui::white;
    button.bezelColor = ui::fixedColor(ui::SystemColor::controlAccent);
    button.target = ui::makeButtonTarget(std::move(action));
    return button;
}

} // namespace orvik::core
