#pragma once

#include "linux/dbus/accessibility_bus.hpp"
#include "platform/ax_error.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace orvik::linux_desktop {

// An accessible object: the bus name of its application and its object path.
struct AccessibleRef {
    std::string busName;
    std::string path;
    bool operator==(const AccessibleRef&) const = default;
};

// The registry's root, whose children are the applications.
AccessibleRef registryRoot();

// Calls on the accessibility thread; failures carry the accessibility error
// the D-Bus error maps to.
platform::AXResult<std::vector<AccessibleRef>> children(AccessibilityBus& bus,
                                                        const AccessibleRef& object);
platform::AXResult<std::string> name(AccessibilityBus& bus, const AccessibleRef& object);
// The process behind a connection on the accessibility bus.
platform::AXResult<std::uint32_t> processId(AccessibilityBus& bus, const std::string& busName);

} // namespace orvik::linux_desktop
