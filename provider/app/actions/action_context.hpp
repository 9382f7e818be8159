#pragma once

#include "app/apps/bundle_launcher.hpp"
#include "core/wire/json_value.hpp"
#include "platform/platform.hpp"

namespace orvik::app {

// What the body of an action works with besides its starting snapshot: the
// desktop, the launcher that brings an application forward, and the request.
struct ActionContext {
    platform::Platform& platform;
    BundleLauncher& launcher;
    const core::Params& params;
};

} // namespace orvik::app
