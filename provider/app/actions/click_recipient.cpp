/*
 * Works out which window would receive a click by asking the accessibility service for the focused
 * window and for the window under the point. Both paths end in windowRecipient(), which identifies
 * a window by its number or, failing that, by comparing its frame with the target's window list.
 * Throughout, a "no value" answer is kept apart from a failed query: the first means that nothing
 * is there, the second that nothing can be concluded.
 */
#include "app/actions/click_recipient.hpp"

#include "app/windows/ax_attributes.hpp"
#include "app/windows/window_candidates.hpp"
#include "common/ax_names.hpp"
#include "core/windows/window_geometry.hpp"

namespace orvik::app {

namespace {

namespace delivery = core::SyntheticMouseClickDelivery;

// How many elements the search for a hit element's window examines: the
// element and up to 63 ancestors.
constexpr int windowSearchLimit = 64;

// Climbs from the element towards the root, taking the element itself if its role is window, else
// its window attribute, else going on to its parent. For a button without that attribute inside a
// group that has it, the second step answers. The limit also ends the climb if the parent links
// form a cycle.
std::optional<platform::Element> windowOf(platform::Accessibility& ax, platform::Element element) {
    for (int examined = 0; examined < windowSearchLimit; ++examined) {
        if (stringAttribute(ax, element, ax_attribute::role) == ax_role::window)
            return element;
        if (auto window = elementAttribute(ax, element, ax_attribute::window))
            return window;
        auto parent = elementAttribute(ax, element, ax_attribute::parent);
        if (!parent)
            return std::nullopt;
        element = *parent;
    }
    return std::nullopt;
}

} // namespace

ClickRecipientObserver::Observation ClickRecipientObserver::operator()() {
    // Windows may have moved since the last observation, so the list kept from it is dropped.
    candidates_.reset();
    // The search under the point is passed as a callable, so it costs nothing unless the focused
    // recipient calls for it.
    return delivery::compositeObservation(
        focusedRecipient(), [&] { return recipientUnderPoint(); }, target_);
}

ClickRecipientObserver::Observation ClickRecipientObserver::focusedRecipient() {
    auto& ax = platform_.accessibility;
    const auto application =
        copyElementProbe(ax, ax.systemWideElement(), ax_attribute::focusedApplication);
    if (application.kind == AXElementProbe::Kind::noValue)
        return Observation::dismissed();
    if (application.kind != AXElementProbe::Kind::element)
        return Observation::unavailable();
    const auto pid = ax.processIdentifier(application.element);
    if (!pid.succeeded())
        return Observation::unavailable();
    const auto window = copyElementProbe(ax, application.element, ax_attribute::focusedWindow);
    // The application is known even though it has no focused window, so its pid is judged against
    // the target's instead of giving up.
    if (window.kind == AXElementProbe::Kind::noValue)
        return delivery::withoutFocusedWindow(*pid.value(), target_.ownerPID);
    if (window.kind != AXElementProbe::Kind::element)
        return Observation::unavailable();
    return windowRecipient(*pid.value(), window.element);
}

ClickRecipientObserver::Observation ClickRecipientObserver::recipientUnderPoint() {
    auto& ax = platform_.accessibility;
    // The service takes the point in single precision.
    const Point point{static_cast<float>(clickPoint_.x), static_cast<float>(clickPoint_.y)};
    const auto hit = ax.elementAtPosition(ax.systemWideElement(), point);
    if (hit.error() == platform::AXError::noValue)
        return Observation::dismissed();
    // A successful query can still carry a null element, which has no process or window to ask
    // about.
    if (!hit.succeeded() || hit.value()->isNull())
        return Observation::unavailable();
    const auto pid = ax.processIdentifier(*hit.value());
    if (!pid.succeeded())
        return Observation::unavailable();
    const auto window = windowOf(ax, *hit.value());
    if (!window)
        return Observation::unavailable();
    return windowRecipient(*pid.value(), *window);
}

ClickRecipientObserver::Observation
ClickRecipientObserver::windowRecipient(pid_t ownerPID, const platform::Element& window) {
    auto& ax = platform_.accessibility;
    const auto number = windowNumber(ax, window);
    // The callable is the fallback for a window whose number does not settle the matter. It
    // searches the target application's windows for a matching frame, and gives nothing when the
    // window has no readable frame.
    return delivery::windowRecipient(
        ownerPID, number, target_.ownerPID, [&]() -> std::optional<std::uint32_t> {
            const auto frame = absoluteFrame(ax, window);
            if (!frame)
                return std::nullopt;
            const auto match = delivery::uniqueWindowCandidate(
                candidates(), [&](const core::WindowCandidate& candidate) {
                    return core::windowFramesMatch(candidate.bounds, *frame);
                });
            return match ? std::optional(match->windowId) : std::nullopt;
        });
}

const std::vector<core::WindowCandidate>& ClickRecipientObserver::candidates() {
    // An empty list is remembered as well, because the optional tells "listed, none found" from
    // "not listed yet". The returned reference holds until the next observation resets it.
    if (!candidates_)
        candidates_ = windowCandidates(platform_.windowServer, target_.ownerPID);
    return *candidates_;
}

} // namespace orvik::app
