#pragma once

#include "core/wire/error_code.hpp"
#include "core/wire/json_value.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace orvik::core {

// What an observation of an application asks for: "getAppState", and every
// action for the snapshot it starts from and the one its answer shows.
struct AppStateRequest {
    // The "app" parameter as the agent sent it: never empty.
    std::string app;
    std::optional<std::uint32_t> windowId;
    std::optional<std::int64_t> windowIndex;
    // Allows recovering the application's window while looking for it.
    bool restoreWindow = false;
    bool includeScreenshot = true;
    // Where the observed snapshot is kept for later requests (see
    // snapshotNamespace).
    std::string snapshotNamespace;
};

// "app", "windowId", "windowIndex", "restoreWindow", "noScreenshot" and the
// snapshot namespace's "session" or "worktree". Throws ProviderError
// "invalid_argument" in this order: "missing app", then the window readers'
// refusals of "windowId" and "windowIndex".
AppStateRequest decodeAppStateRequest(const Params& params);

// The second observation after an action, when the first one failed with
// `failure` because the requested window is gone: the same request without
// its window id and index. Nothing when the failure is another one or the
// request named no window; the failure then stands.
std::optional<AppStateRequest> windowChangedRetry(const AppStateRequest& request,
                                                  ErrorCode failure);

// "listWindows": the application whose windows are listed.
struct ListWindowsRequest {
    std::string app;
};

// Throws ProviderError "invalid_argument" "missing app".
ListWindowsRequest decodeListWindowsRequest(const Params& params);

} // namespace orvik::core
