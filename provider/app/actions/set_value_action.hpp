#pragma once

#include "app/actions/action_context.hpp"
#include "app/snapshot/snapshot.hpp"
#include "core/requests/action_requests.hpp"

#include <nlohmann/json_fwd.hpp>

namespace orvik::app {

// "setValue": writes the requested value into the element's value
// (`ax_attribute::value`), converted to the type of the value it holds now,
// and verifies the write by reading it back.
nlohmann::json setValueAction(const ActionContext& context, const Snapshot& snapshot,
                              const core::SetValueRequest& request);

} // namespace orvik::app
