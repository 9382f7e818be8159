#include "app/windows/window_recovery.hpp"

#include "common/ax_names.hpp"

#include "app/windows/ax_attributes.hpp"
#include "core/polling/poll_until.hpp"
#include "core/windows/window_geometry.hpp"

#include <algorithm>

namespace orvik::app {

namespace {

// The application's window list, read at most once and only when needed; an
// unreadable list counts as empty.
class LazyWindowList {
  public:
    LazyWindowList(platform::Accessibility& ax, platform::Element appElement)
        : ax_(ax), appElement_(std::move(appElement)) {}

    const std::vector<platform::Element>& windows() {
        if (!windows_)
            windows_ = copyArray(ax_, appElement_, ax_attribute::windows)
                           .value_or(std::vector<platform::Element>{});
        return *windows_;
    }

    template <typename Predicate>
    std::optional<platform::Element> firstWhere(Predicate&& predicate) {
        const auto& list = windows();
        auto found = std::find_if(list.begin(), list.end(), predicate);
        return found == list.end() ? std::nullopt : std::optional(*found);
    }

  private:
    platform::Accessibility& ax_;
    platform::Element appElement_;
    std::optional<std::vector<platform::Element>> windows_;
};

std::optional<platform::Element> recoveryTarget(platform::Accessibility& ax,
                                                const platform::Element& appElement,
                                                std::optional<std::uint32_t> windowId,
                                                const std::optional<Rect>& bounds) {
    const auto focused = elementAttribute(ax, appElement, ax_attribute::focusedWindow);
    LazyWindowList list(ax, appElement);
    auto matchesBounds = [&](const platform::Element& window) {
        auto frame = absoluteFrame(ax, window);
        return frame && core::windowFramesMatch(*frame, *bounds);
    };
    if (focused) {
        const bool fits = (!windowId && !bounds) ||
                          (windowId && carriesWindowNumber(ax, *focused, *windowId)) ||
                          (bounds && matchesBounds(*focused));
        if (fits)
            return focused;
    }
    if (windowId) {
        if (auto window = list.firstWhere(
                [&](const platform::Element& w) { return carriesWindowNumber(ax, w, *windowId); }))
            return window;
    }
    if (bounds) {
        if (auto window = list.firstWhere(matchesBounds))
            return window;
    }
    if (focused)
        return focused;
    return list.firstWhere([](const platform::Element&) { return true; });
}

// Waits for the window to come forward: until the window server sees it in
// front and focused, at most the settle time. When there is no window to ask
// about, or the window server answers at first that it cannot tell, the wait
// is the whole settle time in one sleep; a later such answer counts as not in
// front.
void settle(const platform::Platform& platform, std::optional<std::uint32_t> window) {
    auto sleep = [&](std::chrono::milliseconds step) { platform.clock.sleep(step); };
    bool firstAnswer = true;
    bool known = window.has_value();
    if (known)
        core::pollUntil(windowRecoverySettleTime, windowInFrontPollInterval, sleep, [&] {
            const auto inFront = platform.windowServer.isInFrontAndFocused(*window);
            if (firstAnswer)
                known = inFront.has_value();
            firstAnswer = false;
            return !known || inFront.value_or(false);
        });
    if (!known)
        sleep(windowRecoverySettleTime);
}

} // namespace

void recoverWindow(const platform::Platform& platform, BundleLauncher& launcher,
                   const AppDescriptor& app, std::optional<std::uint32_t> windowId,
                   const std::optional<Rect>& windowBounds) {
    platform.workspace.unhide(app.pid);
    platform.workspace.activate(app.pid, platform::activation_option::allWindows);
    if (app.bundleId)
        launcher.openBundle(*app.bundleId);
    auto& ax = platform.accessibility;
    const auto appElement = ax.applicationElement(app.pid);
    std::optional<std::uint32_t> targetNumber;
    if (auto target = recoveryTarget(ax, appElement, windowId, windowBounds)) {
        targetNumber = windowNumber(ax, *target);
        ax.setAttributeValue(*target, ax_attribute::minimized, platform::Value(false));
        ax.performAction(*target, ax_action::raise);
        ax.setAttributeValue(*target, ax_attribute::main, platform::Value(true));
        ax.setAttributeValue(*target, ax_attribute::focused, platform::Value(true));
    }
    settle(platform, targetNumber);
}

} // namespace orvik::app
