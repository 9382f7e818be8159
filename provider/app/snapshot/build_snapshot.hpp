#pragma once

#include "app/apps/app_descriptor.hpp"
#include "app/apps/bundle_launcher.hpp"
#include "app/capture/bounded_png.hpp"
#include "app/snapshot/snapshot.hpp"
#include "app/snapshot/snapshot_id_source.hpp"
#include "core/requests/observation_requests.hpp"
#include "platform/platform.hpp"

namespace orvik::app {

// What building a snapshot uses besides the platform.
struct SnapshotServices {
    BundleLauncher& launcher;
    SnapshotIdSource& ids;
    PngEncoder& pngEncoder;
};

// Observes one window of the application: waits for the Accessibility
// permission, finds the accessibility window and the window-server window
// the request targets, captures the screenshot when asked and permitted, and
// renders the outline while the screenshot is encoded on a thread of its
// own. A failed screenshot is reported in the snapshot's status, never as an
// error. Throws ProviderError "permission_denied" when Accessibility is not
// granted within 1.5 s, "window_not_found" when no window is chosen or the
// chosen one has no accessibility window, the errors of the accessibility
// window search, and whatever the encoder throws; it returns or throws only
// once the encoding has ended.
Snapshot buildSnapshot(platform::Platform& platform, const SnapshotServices& services,
                       const AppDescriptor& app, const core::AppStateRequest& request);

} // namespace orvik::app
