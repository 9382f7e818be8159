#pragma once

#include "app/apps/app_descriptor.hpp"
#include "platform/workspace.hpp"

#include <string_view>

namespace orvik::app {

// Whether the bundle identifier is one of the password managers the agent may
// never see, compared exactly.
bool isBlockedBundleId(std::string_view bundleId);

// Throws ProviderError "app_blocked" ("app '<bundle id>' is blocked for
// safety") when the application's bundle identifier is blocked.
void rejectBlockedApp(const AppDescriptor& app);

// Turns the agent's application query into one running application. The
// query is trimmed of white space; "pid:<n>" with n >= 1 names a process
// directly (reaching applications that listApps hides); anything else is
// matched case-insensitively against the listed applications' names and
// bundle identifiers, exactly (no prefixes). Throws ProviderError
// "invalid_argument" for an empty query, "app_not_found" when nothing
// matches and "app_blocked" for password managers.
AppDescriptor resolveApp(platform::Workspace& workspace, std::string_view query);

} // namespace orvik::app
