// Which actions are offered as secondary actions, and how they read.
#include "common/ax_names.hpp"
#include "core/render/snapshot_render_heuristics.hpp"
#include "core/text/unicode_text.hpp"

#include <algorithm>
#include <array>

namespace orvik::core {

namespace {

// Default activation and housekeeping actions: clicking or focusing covers them already.
constexpr std::array<std::string_view, 7> neverShownActions{
    ax_action::press,    ax_action::showDefaultUI,   ax_action::showAlternateUI,
    ax_action::showMenu, ax_action::scrollToVisible, ax_action::confirm,
    ax_action::raise,
};

bool contains(const auto& list, std::string_view entry) {
    return std::ranges::find(list, entry) != std::ranges::end(list);
}

std::string withoutOccurrences(std::string_view text, std::string_view removed) {
    std::string result;
    for (std::size_t found = text.find(removed); found != std::string_view::npos;
         found = text.find(removed)) {
        result += text.substr(0, found);
        text.remove_prefix(found + removed.size());
    }
    result += text;
    return result;
}

} // namespace

std::vector<std::string>
SnapshotRenderHeuristics::meaningfulActions(const std::vector<std::string>& actions,
                                            std::string_view role) {
    // In menus, cancelling and picking are what closing and clicking already do.
    const bool isMenu = role == ax_role::menu || role == ax_role::menuItem;
    // Next to vertical paging, a scroll area's horizontal paging is left out as noise.
    const bool pagesVertically =
        role == ax_role::scrollArea && (contains(actions, ax_action::scrollUpByPage) ||
                                        contains(actions, ax_action::scrollDownByPage));
    std::vector<std::string> kept;
    std::ranges::copy_if(actions, std::back_inserter(kept), [&](const std::string& action) {
        return !contains(neverShownActions, action) &&
               !(isMenu && (action == ax_action::cancel || action == ax_action::pick)) &&
               !(pagesVertically &&
                 (action == ax_action::scrollLeftByPage || action == ax_action::scrollRightByPage));
    });
    return kept;
}

std::string SnapshotRenderHeuristics::prettyAction(std::string_view action) {
    if (action == ax_action::zoomWindow) {
        return "zoom the window";
    }
    if (action.starts_with("AX")) {
        action.remove_prefix(2);
    }
    // Custom action names may hold line breaks. The outline shows this form and secondary-action
    // requests are matched against it, so it is sanitized here, once for both.
    return sanitize(lowercased(splitCamelCase(withoutOccurrences(action, "ByPage"))));
}

} // namespace orvik::core
