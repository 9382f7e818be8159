#pragma once

#include "app/snapshot/snapshot.hpp"
#include "platform/screens.hpp"

#include <nlohmann/json_fwd.hpp>

namespace orvik::app {

// The "getAppState" result: the snapshot (application, window with rounded
// bounds, outline, element count, focus, truncation), the screenshot or null,
// and the screenshot status.
nlohmann::json renderSnapshot(const Snapshot& snapshot, platform::Screens& screens);

} // namespace orvik::app
