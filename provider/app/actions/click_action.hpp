#pragma once

#include "app/actions/action_context.hpp"
#include "app/snapshot/snapshot.hpp"
#include "core/actions/mouse_button_selection.hpp"
#include "core/requests/action_requests.hpp"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace orvik::app {

// Clicks an element through its own accessibility action for the button:
// show-menu for the right button; press, confirm or open (the first that the
// element offers now and that succeeds) for the left. The action performed,
// or nothing.
std::optional<std::string> performClickAction(platform::Accessibility& ax,
                                              const ElementRecord& record,
                                              core::MouseButtonSelection button);

// "click": an element of the snapshot through its accessibility action when
// a single plain click allows it, otherwise a fenced synthetic click at its
// centre; or a window point.
nlohmann::json clickAction(const ActionContext& context, const Snapshot& snapshot,
                           const core::ClickRequest& request);

} // namespace orvik::app
