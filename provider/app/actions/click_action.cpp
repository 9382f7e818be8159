/*
 * Performs a click on a snapshot element or a window point. The target window is brought forward
 * first; then an element is tried through its accessibility actions if the click is plain enough,
 * and a synthetic mouse click covers window points and whatever those actions did not handle. The
 * returned metadata tells which route was taken, and a synthetic click is reported as unverified
 * because posting input does not show that it had an effect.
 */
#include "app/actions/click_action.hpp"

#include "app/actions/action_frame.hpp"
#include "app/actions/synthetic_click.hpp"
#include "app/windows/ax_attributes.hpp"
#include "app/windows/window_recovery.hpp"
#include "common/ax_names.hpp"
#include "core/actions/action_metadata.hpp"
#include "core/actions/action_names.hpp"
#include "core/actions/click_rules.hpp"
#include "core/windows/window_points.hpp"
#include "core/wire/provider_error.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

std::optional<std::string> performClickAction(platform::Accessibility& ax,
                                              const ElementRecord& record,
                                              core::MouseButtonSelection button) {
    // Candidates are tried in the order given. One that is not offered or that fails leads to the
    // next, and the first success ends the search, so at most one action succeeds per click.
    for (const std::string_view candidate : core::clickActionCandidates(button)) {
        // Asked afresh for every candidate: an action that failed may have
        // changed what the element offers.
        if (!core::offersAction(readActionNames(ax, record.element), candidate))
            continue;
        const std::string name(candidate);
        if (ax.performAction(record.element, name) == platform::AXError::success)
            return name;
    }
    return std::nullopt;
}

nlohmann::json clickAction(const ActionContext& context, const Snapshot& snapshot,
                           const core::ClickRequest& request) {
    // These are unpacked before the window is recovered, so that a bad button, count or modifier
    // throws without disturbing the desktop.
    const auto button = request.button.orThrow();
    const auto count = request.count.orThrow();
    const auto modifiers = request.modifiers.orThrow();

    // Whatever the click hits must be in front; a failed recovery does not
    // stop the click, whose fence judges what is in front.
    recoverWindow(context.platform, context.launcher, snapshot.app, snapshot.windowId,
                  snapshot.windowBounds);

    const auto synthetic = [&](Point point, std::optional<std::string> fallbackReason) {
        syntheticClick(context.platform, snapshot, point, button, count, modifiers);
        return core::actionMetadata(
            "synthetic", std::nullopt, std::move(fallbackReason),
            core::unverifiedAction("synthetic_input", std::nullopt, std::nullopt));
    };

    const auto index = request.element.orThrow();
    // Without an element number the click is for a window point, which is turned into screen
    // coordinates with the bounds held in the snapshot.
    if (!index) {
        const Point point = request.point.orThrow();
        return synthetic(core::screenPointInWindow(snapshot.windowBounds, point.x, point.y),
                         std::nullopt);
    }
    // Throws when the snapshot has no such element. In the check that follows, an enabled
    // attribute that is missing or not a boolean does not block the click.
    const ElementRecord& record = element(snapshot, *index);
    // A disabled element is not pressed: its toolkit would answer the press
    // as done and change nothing.
    if (const auto enabled =
            readAttribute(context.platform.accessibility, record.element, ax_attribute::enabled);
        enabled && enabled->boolean() && !*enabled->boolean())
        throw core::ProviderError::coded(core::ErrorCode::elementNotClickable,
                                         "element " + std::to_string(*index) + " is disabled");
    if (core::clickMayUseAccessibilityAction(!modifiers.empty(), count, button)) {
        if (auto action = performClickAction(context.platform.accessibility, record, button))
            return core::actionMetadata("accessibility", std::move(action), std::nullopt);
    }
    // The frame is needed just for the synthetic route, so this check comes after the
    // accessibility attempt: an element without a frame can still be pressed through its own
    // action.
    if (!record.localFrame)
        throw core::ProviderError::coded(core::ErrorCode::elementNotClickable,
                                         "element " + std::to_string(*index) +
                                             " has no clickable frame");
    // The same fallback reason is given whether the accessibility actions were tried without
    // success or were skipped because of the modifiers, count or button.
    return synthetic(core::screenCentreInWindow(snapshot.windowBounds, *record.localFrame),
                     "actionUnsupported");
}

} // namespace orvik::app
