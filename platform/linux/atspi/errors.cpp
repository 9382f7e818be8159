#include "linux/atspi/errors.hpp"

#include <dbus/dbus-protocol.h>

#include <array>
#include <utility>

namespace orvik::linux_desktop {

using platform::AXError;

namespace {

// The bridge's answer to a property read on an interface the object lacks.
constexpr std::string_view propertyOfMissingInterface = "Get failed";

constexpr std::array<std::pair<std::string_view, AXError>, 12> errorsByName{{
    // The object or its application is gone.
    {DBUS_ERROR_UNKNOWN_OBJECT, AXError::invalidUIElement},
    {DBUS_ERROR_SERVICE_UNKNOWN, AXError::invalidUIElement},
    {DBUS_ERROR_NAME_HAS_NO_OWNER, AXError::invalidUIElement},
    {DBUS_ERROR_DISCONNECTED, AXError::invalidUIElement},
    // The application did not answer in time (stopped or hung).
    {DBUS_ERROR_NO_REPLY, AXError::cannotComplete},
    {DBUS_ERROR_TIMEOUT, AXError::cannotComplete},
    {DBUS_ERROR_TIMED_OUT, AXError::cannotComplete},
    // The object lacks the interface, method or property.
    {DBUS_ERROR_UNKNOWN_METHOD, AXError::attributeUnsupported},
    {DBUS_ERROR_UNKNOWN_INTERFACE, AXError::attributeUnsupported},
    {DBUS_ERROR_UNKNOWN_PROPERTY, AXError::attributeUnsupported},
    // The accessibility bus refuses us or cannot be reached.
    {DBUS_ERROR_ACCESS_DENIED, AXError::apiDisabled},
    {DBUS_ERROR_NO_SERVER, AXError::apiDisabled},
}};

} // namespace

AXError axErrorForDBusError(std::string_view name, std::string_view message, CallPurpose purpose) {
    if (name == DBUS_ERROR_FAILED) {
        return message == propertyOfMissingInterface ? AXError::attributeUnsupported
                                                     : AXError::failure;
    }
    for (const auto& [errorName, error] : errorsByName) {
        if (errorName == name) {
            if (error == AXError::attributeUnsupported && purpose == CallPurpose::action) {
                return AXError::actionUnsupported;
            }
            return error;
        }
    }
    return AXError::failure;
}

} // namespace orvik::linux_desktop
