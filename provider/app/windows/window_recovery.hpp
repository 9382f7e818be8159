#pragma once

#include "app/apps/app_descriptor.hpp"
#include "app/apps/bundle_launcher.hpp"
#include "common/geometry.hpp"
#include "platform/platform.hpp"

#include <chrono>
#include <cstdint>
#include <optional>

namespace orvik::app {

// How long recovery waits at most for the window to come forward, and how
// often it asks the window server whether it is in front meanwhile.
inline constexpr std::chrono::milliseconds windowRecoverySettleTime{400};
inline constexpr std::chrono::milliseconds windowInFrontPollInterval{20};

// Brings an application and one of its windows forward: unhides and activates
// it with all its windows, opens its bundle (when it has an identifier), then
// unminimizes, raises, makes main and focuses the target window: the focused
// window when it fits the window id or bounds (or none was given), else the
// window carrying the id, else the one within 2 points of the bounds, else
// the focused window, else the first window. Failing steps are skipped. The
// calling thread then waits until the window server sees the target (by its
// window number) in front and focused, asking at once and every
// windowInFrontPollInterval, for windowRecoverySettleTime at most; it sleeps
// that whole time in one sleep when there is no target, the target reports no
// window number, or the window server's first answer is that it cannot tell
// (a later such answer counts as not in front).
void recoverWindow(const platform::Platform& platform, BundleLauncher& launcher,
                   const AppDescriptor& app, std::optional<std::uint32_t> windowId,
                   const std::optional<Rect>& windowBounds);

} // namespace orvik::app
