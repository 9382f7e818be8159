#include "core/permissions/permission_status_response.hpp"

namespace orvik::core {

namespace {

bool grants(const PermissionStatusSnapshot& status, PermissionKind kind) {
    return kind == PermissionKind::accessibility ? status.accessibilityGranted
                                                 : status.screenshotsGranted;
}

} // namespace

PermissionStatusResponse respondToPermissionStatus(const PermissionWindowState& state,
                                                   const PermissionStatusSnapshot& status) {
    PermissionStatusResponse response;
    if (state.initialPermission && grants(status, *state.initialPermission)) {
        response.closeAssistant = true;
        if (state.assistantOpen)
            response.notifyAssistantClosed = true;
        else
            response.terminate = state.terminateWhenAssistantCloses;
        return response;
    }
    if (state.assistantPermission && grants(status, *state.assistantPermission))
        response.closeAssistant = true;
    if (status.accessibilityGranted && status.screenshotsGranted)
        response.closeAssistant = true;
    response.rebuildView = state.shownStatus != status;
    return response;
}

} // namespace orvik::core
