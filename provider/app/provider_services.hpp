#pragma once

#include "app/apps/bundle_launcher.hpp"
#include "app/snapshot/snapshot_id_source.hpp"

#include <memory>
#include <string>

namespace orvik::app {

// What the provider uses besides the platform: the launcher that brings an
// application forward by bundle identifier, and the source of snapshot ids.
struct ProviderServices {
    std::shared_ptr<BundleLauncher> launcher = std::make_shared<OpenCommandLauncher>();
    std::shared_ptr<SnapshotIdSource> snapshotIds = std::make_shared<RandomUuidSource>();
    // Which desktop the provider serves and why, written as one line on
    // standard error when agent mode starts; nothing when empty.
    std::string desktopNote{};
};

} // namespace orvik::app
