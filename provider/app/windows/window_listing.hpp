#pragma once

#include "core/wire/json_value.hpp"
#include "platform/platform.hpp"

#include <nlohmann/json_fwd.hpp>

namespace orvik::app {

// The result of "listWindows": the application named by the "app" parameter
// and its layer-0 windows in ranked order, numbered by the window index that
// "getAppState" accepts. Fails only as reading and resolving "app" fail.
nlohmann::json listWindowsResult(const platform::Platform& platform, const core::Params& params);

} // namespace orvik::app
