#include "app/snapshot/snapshot.hpp"

namespace orvik::app {

Snapshot withoutImage(Snapshot snapshot) {
    snapshot.screenshot.reset();
    snapshot.screenshotStatus = ScreenshotStatus::skipped();
    snapshot.screenshotScale = {1, 1};
    snapshot.screenshotEngine.reset();
    return snapshot;
}

} // namespace orvik::app
