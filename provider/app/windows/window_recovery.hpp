#pragma once

#include "app/apps/app_descriptor.hpp"
#include "app/apps/bundle_launcher.hpp"
#include "common/geometry.hpp"
#include "platform/platform.hpp"

#include <chrono>
#include <cstdint>
#include <optional>

namespace orvik::app {

// How long recovery waits for the window to come forward.
inline constexpr std::chrono::milliseconds windowRecoverySettleTime{400};

// Brings an application and one of its windows forward: unhides and activates
// it with all its windows, opens its bundle (when it has an identifier), then
// unminimizes, raises, makes main and focuses the target window: the focused
// window when it fits the window id or bounds (or none was given), else the
// window carrying the id, else the one within 2 points of the bounds, else
// the focused window, else the first window. Failing steps are skipped; the
// calling thread then sleeps windowRecoverySettleTime, target or not.
void recoverWindow(const platform::Platform& platform, BundleLauncher& launcher,
                   const AppDescriptor& app, std::optional<std::uint32_t> windowId,
                   const std::optional<Rect>& windowBounds);

} // namespace orvik::app
