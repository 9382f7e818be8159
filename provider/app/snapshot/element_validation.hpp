#pragma once

#include "app/snapshot/snapshot.hpp"
#include "core/requests/action_requests.hpp"

namespace orvik::app {

// Checks that the element numbers a request carries still denote the
// elements the agent saw in `previous`: each must be in both snapshots with
// the same signature. Throws ProviderError "invalid_argument" for a number
// out of range (the first one, in the order of RequestedElements), and
// "element_not_found" when there is no previous snapshot, a number is stale,
// or it now denotes another element.
void validateRequestedElements(const Snapshot* previous, const Snapshot& current,
                               const core::RequestedElements& elements);

} // namespace orvik::app
