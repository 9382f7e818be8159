#pragma once

#include "app/snapshot/snapshot.hpp"
#include "platform/screens.hpp"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

namespace orvik::app {

// The record numbered `index` in the snapshot. Throws ProviderError
// "element_not_found" when the snapshot has none.
const ElementRecord& element(const Snapshot& snapshot, std::int64_t index);

// The record of the snapshot's focused element; null when nothing focused was
// numbered.
const ElementRecord* focusedRecord(const Snapshot& snapshot);

// The answer of an action: the observation as "getAppState" renders it, plus
// "action", the metadata with "targetWindowId" set to the observed window.
nlohmann::json renderActionResult(nlohmann::json action, const Snapshot& snapshot,
                                  platform::Screens& screens);

} // namespace orvik::app
