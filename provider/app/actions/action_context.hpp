#pragma once

#include "app/apps/bundle_launcher.hpp"
#include "platform/platform.hpp"

namespace orvik::app {

// What the body of an action works with besides its starting snapshot and
// its own arguments: the desktop, the launcher that brings an application
// forward, and whether the request asked to restore the window (the advice
// of a focus failure depends on it).
struct ActionContext {
    platform::Platform& platform;
    BundleLauncher& launcher;
    bool restoreWindowRequested = false;
};

} // namespace orvik::app
