#pragma once

#include "linux/atspi/accessible_object.hpp"
#include "linux/atspi/application_directory.hpp"
#include "linux/atspi/atspi_element.hpp"
#include "linux/atspi/toolkit.hpp"
#include "linux/x11/desktop_windows.hpp"

#include <optional>

namespace orvik::linux_desktop {

// What the accessibility service's calls share while they run on the
// accessibility thread: the bus, the application directory and the X windows.
struct ServiceContext {
    AccessibilityBus& bus;
    ApplicationDirectory& directory;
    DesktopWindows& windows;
    // Null when facts are read live only.
    const BulkFactsView* bulkFacts = nullptr;

    AccessibleObject object(const AccessibleRef& ref) const {
        return AccessibleObject(bus, ref, bulkFacts);
    }

    // Whether the object is on show; its application's toolkit is asked only
    // for an object VISIBLE without SHOWING.
    bool shows(AccessibleObject& object) const {
        if (object.hasState(ATSPI_STATE_SHOWING)) {
            return true;
        }
        return object.hasState(ATSPI_STATE_VISIBLE) && isShown(false, true, toolkitOf(object));
    }
    // The toolkit of the object's application, asked once per application.
    const Toolkit& toolkitOf(const AccessibleObject& object) const {
        return directory.toolkitOf(bus, object.ref().busName);
    }

    platform::Element elementFor(const AccessibleRef& ref) const {
        return AtspiElement::object(ref, directory.pidOf(bus, ref.busName));
    }
    // The element of the application `pid`; absent when it is not on the bus.
    std::optional<platform::Element> applicationElement(pid_t pid) const {
        auto busName = directory.busNameOf(bus, pid);
        if (!busName) {
            return std::nullopt;
        }
        return AtspiElement::object(applicationRoot(*busName), pid);
    }
};

} // namespace orvik::linux_desktop
