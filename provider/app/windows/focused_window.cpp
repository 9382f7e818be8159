#include "app/windows/focused_window.hpp"

#include "app/windows/usable_window.hpp"
#include "app/windows/window_recovery.hpp"
#include "core/polling/poll_until.hpp"
#include "core/wire/provider_error.hpp"

#include <chrono>
#include <string>

namespace orvik::app {

namespace {

// The accessibility service may lag behind a window that has just appeared.
constexpr std::chrono::milliseconds windowWaitTimeout{1500};
constexpr std::chrono::milliseconds windowWaitInterval{100};

} // namespace

platform::Element focusedWindow(const platform::Platform& platform, BundleLauncher& launcher,
                                const platform::Element& appElement, const AppDescriptor& app,
                                std::size_t visibleWindowCount, bool allowRecovery) {
    auto& ax = platform.accessibility;
    const auto systemWide = ax.systemWideElement();
    auto lookup = [&] { return lookupUsableWindow(ax, systemWide, appElement, app); };
    if (auto window = lookup())
        return *window;
    if (allowRecovery) {
        recoverWindow(platform, launcher, app, std::nullopt, std::nullopt);
        if (auto window = lookup())
            return *window;
    }
    if (visibleWindowCount < 1)
        throw core::ProviderError::coded(
            core::ErrorCode::windowNotFound,
            "app '" + app.name +
                "' has no accessibility window; make sure the app has a "
                "visible window, then retry with --restore-window.");
    std::optional<platform::Element> found;
    const auto outcome = core::pollUntil(
        windowWaitTimeout, windowWaitInterval,
        [&](std::chrono::milliseconds step) { platform.clock.sleep(step); },
        [&] {
            found = lookup();
            return found.has_value();
        });
    if (outcome.settled && found)
        return *found;
    throw core::ProviderError::coded(
        core::ErrorCode::permissionDenied,
        "app '" + app.name +
            "' has visible windows but no accessibility window (AX reads stayed "
            "blocked for " +
            std::to_string(outcome.waited.count()) + "ms after retries). " +
            platform.accessibility.adviceFor(platform::AccessibilityTrouble::readsBlocked));
}

} // namespace orvik::app
