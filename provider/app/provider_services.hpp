#pragma once

#include "app/apps/bundle_launcher.hpp"
#include "app/capture/pixman_png_encoder.hpp"
#include "app/snapshot/snapshot_id_source.hpp"

#include <memory>
#include <string>

namespace orvik::app {

// What the provider uses besides the platform: the launcher that brings an
// application forward by bundle identifier, the source of snapshot ids, and
// the encoder of screenshots (called on a thread of its own, one image at a
// time).
struct ProviderServices {
    std::shared_ptr<BundleLauncher> launcher = std::make_shared<OpenCommandLauncher>();
    std::shared_ptr<SnapshotIdSource> snapshotIds = std::make_shared<RandomUuidSource>();
    std::shared_ptr<PngEncoder> pngEncoder = std::make_shared<PixmanPngEncoder>();
    // Which desktop the provider serves and why, written as one line on
    // standard error when agent mode starts; nothing when empty.
    std::string desktopNote{};
};

} // namespace orvik::app
