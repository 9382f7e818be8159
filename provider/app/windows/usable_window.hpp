#pragma once

#include "app/apps/app_descriptor.hpp"
#include "platform/accessibility.hpp"

#include <optional>
#include <vector>

namespace orvik::app {

// Whether the element is a window ("AXRole" is "AXWindow") that is not
// minimized ("AXMinimized" is not the boolean true; unreadable counts as not).
bool usableWindow(platform::Accessibility& ax, const platform::Element& element);

// The first usable window of a list.
std::optional<platform::Element> firstUsableWindow(platform::Accessibility& ax,
                                                   const std::vector<platform::Element>& windows);

// The application's window as the system-wide focus reports it, when the
// focused application is `app`: the system-wide focused window, else the
// focused application's focused window, else its first usable window.
std::optional<platform::Element> focusedSystemWindow(platform::Accessibility& ax,
                                                     const platform::Element& systemWide,
                                                     const AppDescriptor& app);

// focusedSystemWindow, else the application element's focused window when
// usable, else the first usable window of its window list.
std::optional<platform::Element> lookupUsableWindow(platform::Accessibility& ax,
                                                    const platform::Element& systemWide,
                                                    const platform::Element& appElement,
                                                    const AppDescriptor& app);

} // namespace orvik::app
