/*
 * Matches action names without regard to case and lists, in order of preference, the actions that
 * stand for a mouse button.
 */
#include "core/actions/action_names.hpp"

#include "common/ax_names.hpp"
#include "core/render/snapshot_render_heuristics.hpp"
#include "core/text/name_comparison.hpp"

#include <algorithm>

namespace orvik::core {

bool offersAction(const std::vector<std::string>& names, std::string_view name) {
    return std::ranges::any_of(
        names, [&](const std::string& offered) { return equalsIgnoringCase(offered, name); });
}

std::optional<std::string> matchingSecondaryAction(const std::vector<std::string>& actions,
                                                   std::string_view requested) {
    // Both spellings are tested per action, so an earlier action whose shown words match wins over
    // a later one whose raw name matches.
    const auto found = std::ranges::find_if(actions, [&](const std::string& action) {
        return equalsIgnoringCase(requested, SnapshotRenderHeuristics::prettyAction(action)) ||
               equalsIgnoringCase(requested, action);
    });
    if (found == actions.end()) {
        return std::nullopt;
    }
    return *found;
}

std::vector<std::string_view> clickActionCandidates(MouseButtonSelection button) {
    switch (button) {
    case MouseButtonSelection::left:
        return {ax_action::press, ax_action::confirm, ax_action::open};
    case MouseButtonSelection::right:
        return {ax_action::showMenu};
    case MouseButtonSelection::middle:
        // A middle click has no candidates, which must stay in step with hasAccessibilityAction.
        break;
    }
    return {};
}

} // namespace orvik::core
