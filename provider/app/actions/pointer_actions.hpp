#pragma once

#include "app/actions/action_context.hpp"
#include "app/snapshot/snapshot.hpp"
#include "core/requests/action_requests.hpp"

#include <nlohmann/json_fwd.hpp>

namespace orvik::app {

// "performSecondaryAction": one of the element's accessibility actions,
// named as the outline shows it or by its raw name.
nlohmann::json secondaryAction(const ActionContext& context, const Snapshot& snapshot,
                               const core::SecondaryActionRequest& request);

// "scroll": by pages, through the element's page-scroll action when it has
// one and the pages are whole, otherwise as one synthetic wheel event at the
// element's centre or a window point.
nlohmann::json scrollAction(const ActionContext& context, const Snapshot& snapshot,
                            const core::ScrollRequest& request);

// "drag": the left button from one element or window point to another, as
// synthetic mouse events sent to the application.
nlohmann::json dragAction(const ActionContext& context, const Snapshot& snapshot,
                          const core::DragRequest& request);

} // namespace orvik::app
