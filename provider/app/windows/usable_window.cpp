#include "app/windows/usable_window.hpp"

#include "common/ax_names.hpp"

#include "app/windows/ax_attributes.hpp"

namespace orvik::app {

namespace {

std::optional<platform::Element> usableElementAttribute(platform::Accessibility& ax,
                                                        const platform::Element& element,
                                                        const std::string& name) {
    auto window = elementAttribute(ax, element, name);
    if (window && usableWindow(ax, *window))
        return window;
    return std::nullopt;
}

std::optional<platform::Element> firstUsableOfList(platform::Accessibility& ax,
                                                   const platform::Element& element) {
    auto windows = copyArray(ax, element, ax_attribute::windows);
    return windows ? firstUsableWindow(ax, *windows) : std::nullopt;
}

} // namespace

bool usableWindow(platform::Accessibility& ax, const platform::Element& element) {
    if (stringAttribute(ax, element, ax_attribute::role) != ax_role::window)
        return false;
    auto minimized = ax.attributeValue(element, ax_attribute::minimized);
    const bool* flag = minimized.succeeded() ? minimized.value()->boolean() : nullptr;
    return !(flag && *flag);
}

std::optional<platform::Element> firstUsableWindow(platform::Accessibility& ax,
                                                   const std::vector<platform::Element>& windows) {
    for (const auto& window : windows)
        if (usableWindow(ax, window))
            return window;
    return std::nullopt;
}

std::optional<platform::Element> focusedSystemWindow(platform::Accessibility& ax,
                                                     const platform::Element& systemWide,
                                                     const AppDescriptor& app) {
    auto focusedApp = elementAttribute(ax, systemWide, ax_attribute::focusedApplication);
    if (!focusedApp)
        return std::nullopt;
    auto pid = ax.processIdentifier(*focusedApp);
    if (!pid.succeeded() || *pid.value() != app.pid)
        return std::nullopt;
    if (auto window = usableElementAttribute(ax, systemWide, ax_attribute::focusedWindow))
        return window;
    if (auto window = usableElementAttribute(ax, *focusedApp, ax_attribute::focusedWindow))
        return window;
    return firstUsableOfList(ax, *focusedApp);
}

std::optional<platform::Element> lookupUsableWindow(platform::Accessibility& ax,
                                                    const platform::Element& systemWide,
                                                    const platform::Element& appElement,
                                                    const AppDescriptor& app) {
    if (auto window = focusedSystemWindow(ax, systemWide, app))
        return window;
    if (auto window = usableElementAttribute(ax, appElement, ax_attribute::focusedWindow))
        return window;
    return firstUsableOfList(ax, appElement);
}

} // namespace orvik::app
