#include "app/windows/matching_window.hpp"

#include "common/ax_names.hpp"

#include "app/windows/ax_attributes.hpp"
#include "app/windows/usable_window.hpp"
#include "core/windows/window_geometry.hpp"

#include <algorithm>

namespace orvik::app {

std::optional<platform::Element> matchingWindow(platform::Accessibility& ax,
                                                const platform::Element& appElement,
                                                const WindowCapture& capture,
                                                const std::optional<platform::Element>& focused,
                                                bool explicitTarget) {
    const auto windows = copyArray(ax, appElement, ax_attribute::windows);
    if (!windows)
        return std::nullopt;
    auto firstWhere = [&](auto&& predicate) -> std::optional<platform::Element> {
        auto found = std::find_if(windows->begin(), windows->end(), predicate);
        return found == windows->end() ? std::nullopt : std::optional(*found);
    };
    if (auto byNumber = firstWhere([&](const platform::Element& window) {
            return carriesWindowNumber(ax, window, capture.windowId);
        }))
        return byNumber;
    if (auto byFrame = firstWhere([&](const platform::Element& window) {
            if (!usableWindow(ax, window))
                return false;
            auto frame = absoluteFrame(ax, window);
            return frame && core::framesOverlapEnough(*frame, capture.bounds);
        }))
        return byFrame;
    if (explicitTarget)
        return std::nullopt;
    if (capture.title && !capture.title->empty()) {
        if (auto byTitle = firstWhere([&](const platform::Element& window) {
                return usableWindow(ax, window) &&
                       stringAttribute(ax, window, ax_attribute::title) == *capture.title;
            }))
            return byTitle;
    }
    return focused;
}

} // namespace orvik::app
