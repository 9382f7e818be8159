#pragma once

#include "app/apps/app_descriptor.hpp"
#include "app/apps/bundle_launcher.hpp"
#include "app/snapshot/snapshot.hpp"
#include "app/snapshot/snapshot_id_source.hpp"
#include "core/requests/observation_requests.hpp"
#include "platform/platform.hpp"

namespace orvik::app {

// Observes one window of the application: waits for the Accessibility
// permission, finds the accessibility window and the window-server window
// the request targets, renders the outline, and captures the screenshot when
// asked and permitted. A failed screenshot is reported in the snapshot's
// status, never as an error. Throws ProviderError "permission_denied" when
// Accessibility is not granted within 1.5 s, "window_not_found" when no
// window is chosen or the chosen one has no accessibility window, and the
// errors of the accessibility window search.
Snapshot buildSnapshot(platform::Platform& platform, BundleLauncher& launcher,
                       SnapshotIdSource& ids, const AppDescriptor& app,
                       const core::AppStateRequest& request);

} // namespace orvik::app
