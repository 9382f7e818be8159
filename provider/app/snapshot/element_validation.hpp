#pragma once

#include "app/snapshot/snapshot.hpp"
#include "core/wire/json_value.hpp"

namespace orvik::app {

// Checks that the element numbers a request carries ("elementIndex",
// "fromElementIndex", "toElementIndex", where they are numbers) still denote
// the elements the agent saw in `previous`: each must be in both snapshots
// with the same signature. Throws ProviderError "invalid_argument" for a
// number out of range, and "element_not_found" when there is no previous
// snapshot, a number is stale, or it now denotes another element.
void validateRequestedElements(const Snapshot* previous, const Snapshot& current,
                               const core::Params& params);

} // namespace orvik::app
