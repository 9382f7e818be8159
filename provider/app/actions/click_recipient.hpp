#pragma once

#include "app/snapshot/snapshot.hpp"
#include "core/actions/synthetic_mouse_click_delivery.hpp"
#include "core/windows/window_candidate.hpp"
#include "platform/platform.hpp"

#include <optional>
#include <vector>

namespace orvik::app {

// Observes who would receive a synthetic click at a point: the focused
// window of the system, and, when that is the click's target, the window
// under the point, which must be the target too. Each call observes afresh
// and asks the window server at most once.
class ClickRecipientObserver {
  public:
    using Observation = core::SyntheticMouseClickDelivery::RecipientObservation;
    using Recipient = core::SyntheticMouseClickDelivery::Recipient;

    ClickRecipientObserver(platform::Platform& platform, Recipient target, Point clickPoint)
        : platform_(platform), target_(target), clickPoint_(clickPoint) {}

    Observation operator()();

  private:
    // The recipient the focused application's focused window stands for.
    Observation focusedRecipient();
    // The recipient of the window under the click point.
    Observation recipientUnderPoint();
    // The recipient a window of application `ownerPID` stands for.
    Observation windowRecipient(pid_t ownerPID, const platform::Element& window);
    // The target's window-server windows, listed on first need in one observation.
    const std::vector<core::WindowCandidate>& candidates();

    platform::Platform& platform_;
    Recipient target_;
    Point clickPoint_;
    std::optional<std::vector<core::WindowCandidate>> candidates_;
};

} // namespace orvik::app
