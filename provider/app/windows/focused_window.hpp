#pragma once

#include "app/apps/app_descriptor.hpp"
#include "app/apps/bundle_launcher.hpp"
#include "platform/platform.hpp"

#include <cstddef>

namespace orvik::app {

// The application's usable accessibility window. Looks once; then, when
// allowed, recovers the window and looks again; then, if the window server
// lists windows of the application (`visibleWindowCount` > 0), keeps looking
// every 100 ms for up to 1.5 s, sleeping through the platform clock. Throws
// ProviderError "window_not_found" when the application has no window-server
// window, and "permission_denied" when its windows stayed unreadable.
platform::Element focusedWindow(const platform::Platform& platform, BundleLauncher& launcher,
                                const platform::Element& appElement, const AppDescriptor& app,
                                std::size_t visibleWindowCount, bool allowRecovery);

} // namespace orvik::app
