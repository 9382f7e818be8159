#pragma once

#include "platform/workspace.hpp"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <sys/types.h>

namespace orvik::app {

// One running application the agent may address; a plain value.
struct AppDescriptor {
    // The localized display name; empty only when reached by a "pid:" query.
    std::string name;
    // Exactly as the workspace reports it; absent for applications without one.
    std::optional<std::string> bundleId;
    // Always at least 1.
    pid_t pid = 0;
    // The workspace's record of the application as it was when described.
    platform::RunningApplication app;

    // Whether this is a web browser whose tab strip the outline compacts.
    bool isKnownBrowser() const;
    // Whether the application builds its accessibility tree only when asked
    // to (Chromium-based browsers and Electron-style applications).
    bool needsManualAccessibilityMode() const;
};

// The descriptor of a workspace record that has a name.
AppDescriptor describe(const platform::RunningApplication& record);

// The application as results show it: name, bundle id (or null) and pid.
nlohmann::json appIdentityJson(const AppDescriptor& app);
// The same plus "isRunning" (true), "lastUsedAt" and "useCount" (both null).
nlohmann::json appJson(const AppDescriptor& app);

} // namespace orvik::app
