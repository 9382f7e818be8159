/*
 * Adds window raising to the actions a toolkit offers: the listing names it for windows and the
 * performing side sends it to the matching X window, while other actions go to the toolkit by
 * name.
 */
#include "linux/atspi/element_actions.hpp"

#include "common/ax_names.hpp"
#include "linux/atspi/element_attributes.hpp"
#include "linux/atspi/element_values.hpp"

#include <algorithm>

namespace orvik::linux_desktop {

using platform::AXError;
using platform::AXResult;

AXResult<std::vector<std::string>> actionNamesOf(ServiceContext&, AccessibleObject& object) {
    if (const auto& states = object.states(); !states.succeeded()) {
        return AXResult<std::vector<std::string>>::failed(states.error());
    }
    auto names = toolkitActionNames(object);
    if (!names.succeeded()) {
        return names;
    }
    auto kept = *std::move(names).value();
    // A toolkit may list raise itself, and the name must not appear twice.
    if (isWindow(object) && std::find(kept.begin(), kept.end(), ax_action::raise) == kept.end()) {
        kept.emplace_back(ax_action::raise);
    }
    return AXResult<std::vector<std::string>>::ok(std::move(kept));
}

AXError performActionOn(ServiceContext& context, AccessibleObject& object,
                        const std::string& action) {
    if (const auto& states = object.states(); !states.succeeded()) {
        return states.error();
    }
    // Tested before the toolkit is asked, so a window is raised through X even when its toolkit
    // lists raise too.
    if (action == ax_action::raise && isWindow(object)) {
        return activateWindow(context, object);
    }
    return performToolkitAction(object, action.c_str());
}

} // namespace orvik::linux_desktop
