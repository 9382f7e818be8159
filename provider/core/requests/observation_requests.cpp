#include "core/requests/observation_requests.hpp"

#include "core/params/required.hpp"
#include "core/params/snapshot_scope.hpp"
#include "core/params/window_target.hpp"

namespace orvik::core {

AppStateRequest decodeAppStateRequest(const Params& params) {
    AppStateRequest request;
    request.app = requiredString(params, "app").orThrow();
    request.windowId = requestedWindowId(params);
    request.windowIndex = requestedWindowIndex(params);
    request.restoreWindow = optionalBoolean(params, "restoreWindow").value_or(false);
    request.includeScreenshot = !optionalBoolean(params, "noScreenshot").value_or(false);
    request.snapshotNamespace = snapshotNamespace(params);
    return request;
}

std::optional<AppStateRequest> windowChangedRetry(const AppStateRequest& request,
                                                  ErrorCode failure) {
    if (failure != ErrorCode::windowNotFound || (!request.windowId && !request.windowIndex)) {
        return std::nullopt;
    }
    AppStateRequest reduced = request;
    reduced.windowId.reset();
    reduced.windowIndex.reset();
    return reduced;
}

ListWindowsRequest decodeListWindowsRequest(const Params& params) {
    return {requiredString(params, "app").orThrow()};
}

} // namespace orvik::core
