#pragma once

#include "app/apps/app_descriptor.hpp"
#include "platform/workspace.hpp"

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace orvik::app {

// The running regular applications the agent may see: named, alive, one per
// bundle identifier (the first in the workspace's order; applications without
// one are told apart by pid), the active ones first and then by name in the
// user's language, ignoring case. Never fails; the set is read afresh.
std::vector<AppDescriptor> listApps(platform::Workspace& workspace);

// The result of "listApps": {"apps": [...]} in the order above.
nlohmann::json listAppsResult(platform::Workspace& workspace);

} // namespace orvik::app
