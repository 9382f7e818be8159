#include "linux/atspi/accessible_calls.hpp"

namespace orvik::linux_desktop {

using platform::AXError;
using platform::AXResult;

bool readValue(DBusMessageIter& iter, AccessibleRef& value) {
    std::pair<std::string, std::string> fields;
    if (!readValue(iter, fields)) {
        return false;
    }
    value = {std::move(fields.first), std::move(fields.second)};
    return true;
}

AccessibleRef registryRoot() {
    return {atspi_name::registry, atspi_name::rootPath};
}

AccessibleRef applicationRoot(const std::string& busName) {
    return {busName, atspi_name::rootPath};
}

bool isNullObject(const AccessibleRef& object) {
    return object.path.empty() || object.path == atspi_name::nullPath;
}

AXError setProperty(AccessibilityBus& bus, const AccessibleRef& object, const char* interface,
                    const char* name, double value) {
    MessagePtr message(dbus_message_new_method_call(object.busName.c_str(), object.path.c_str(),
                                                    atspi_name::propertiesInterface,
                                                    atspi_name::setProperty));
    if (!message || !appendArguments(*message, interface, name, VariantDouble{value})) {
        return AXError::failure;
    }
    CallResult result = bus.call(*message);
    return result.succeeded()
               ? AXError::success
               : axErrorForDBusError(result.errorName, result.errorMessage, CallPurpose::attribute);
}

AXResult<std::vector<AccessibleRef>> children(AccessibilityBus& bus, const AccessibleRef& object) {
    return callObject<std::vector<AccessibleRef>>(bus, object, atspi_name::accessibleInterface,
                                                  atspi_name::getChildren);
}

AXResult<std::string> name(AccessibilityBus& bus, const AccessibleRef& object) {
    return property<std::string>(bus, object, atspi_name::accessibleInterface,
                                 atspi_name::nameProperty);
}

AXResult<std::uint32_t> processId(AccessibilityBus& bus, const std::string& busName) {
    return callMethod<std::uint32_t>(
        bus, atspi_name::busDaemon, atspi_name::busDaemonPath, atspi_name::busDaemonInterface,
        atspi_name::getConnectionUnixProcessID, CallPurpose::attribute, busName);
}

} // namespace orvik::linux_desktop
