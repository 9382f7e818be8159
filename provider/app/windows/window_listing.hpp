#pragma once

#include "core/requests/observation_requests.hpp"
#include "platform/platform.hpp"

#include <nlohmann/json_fwd.hpp>

namespace orvik::app {

// The result of "listWindows": the requested application and its layer-0
// windows in ranked order, numbered by the window index that "getAppState"
// accepts. Fails only as resolving the application fails.
nlohmann::json listWindowsResult(const platform::Platform& platform,
                                 const core::ListWindowsRequest& request);

} // namespace orvik::app
