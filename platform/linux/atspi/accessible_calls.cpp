#include "linux/atspi/accessible_calls.hpp"

#include <algorithm>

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
    CallResult result =
        bus.call(objectRequest(object, atspi_name::propertiesInterface, atspi_name::setProperty,
                               interface, name, VariantDouble{value}));
    return result.succeeded()
               ? AXError::success
               : axErrorForDBusError(result.errorName, result.errorMessage, CallPurpose::attribute);
}

MethodRequest propertyRequest(const AccessibleRef& object, const char* interface,
                              const char* name) {
    return objectRequest(object, atspi_name::propertiesInterface, atspi_name::getProperty,
                         interface, name);
}

MethodRequest statesRequest(const AccessibleRef& object) {
    return objectRequest(object, atspi_name::accessibleInterface, atspi_name::getState);
}

MethodRequest roleRequest(const AccessibleRef& object) {
    return objectRequest(object, atspi_name::accessibleInterface, atspi_name::getRole);
}

MethodRequest interfacesRequest(const AccessibleRef& object) {
    return objectRequest(object, atspi_name::accessibleInterface, atspi_name::getInterfaces);
}

MethodRequest nameRequest(const AccessibleRef& object) {
    return propertyRequest(object, atspi_name::accessibleInterface, atspi_name::nameProperty);
}

MethodRequest descriptionRequest(const AccessibleRef& object) {
    return propertyRequest(object, atspi_name::accessibleInterface,
                           atspi_name::descriptionProperty);
}

MethodRequest childrenRequest(const AccessibleRef& object) {
    return objectRequest(object, atspi_name::accessibleInterface, atspi_name::getChildren);
}

MethodRequest screenExtentsRequest(const AccessibleRef& object) {
    return objectRequest(object, atspi_name::componentInterface, atspi_name::getExtents,
                         atspi_name::screenCoordinates);
}

MethodRequest actionCountRequest(const AccessibleRef& object) {
    return propertyRequest(object, atspi_name::actionInterface, atspi_name::nActionsProperty);
}

MethodRequest actionNameRequest(const AccessibleRef& object, std::int32_t index) {
    return objectRequest(object, atspi_name::actionInterface, atspi_name::getName, index);
}

MethodRequest attributesRequest(const AccessibleRef& object) {
    return objectRequest(object, atspi_name::accessibleInterface, atspi_name::getAttributes);
}

MethodRequest textRequest(const AccessibleRef& object, std::int32_t end) {
    return objectRequest(object, atspi_name::textInterface, atspi_name::getText, std::int32_t{0},
                         std::min(end, mostTextCharacters));
}

MethodRequest numberRangeRequest(const AccessibleRef& object) {
    return objectRequest(object, atspi_name::propertiesInterface, atspi_name::getAllProperties,
                         atspi_name::valueInterface);
}

AXResult<std::vector<AccessibleRef>> children(AccessibilityBus& bus, const AccessibleRef& object) {
    return ask<std::vector<AccessibleRef>>(bus, childrenRequest(object));
}

AXResult<std::string> name(AccessibilityBus& bus, const AccessibleRef& object) {
    return ask<std::string>(bus, nameRequest(object));
}

AXResult<std::uint32_t> processId(AccessibilityBus& bus, const std::string& busName) {
    return callMethod<std::uint32_t>(
        bus, atspi_name::busDaemon, atspi_name::busDaemonPath, atspi_name::busDaemonInterface,
        atspi_name::getConnectionUnixProcessID, CallPurpose::attribute, busName);
}

AXError answeredTrue(const AXResult<bool>& answer) {
    if (!answer.succeeded()) {
        return answer.error();
    }
    return *answer.value() ? AXError::success : AXError::cannotComplete;
}

} // namespace orvik::linux_desktop
