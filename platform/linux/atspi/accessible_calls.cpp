#include "linux/atspi/accessible_calls.hpp"

#include "linux/atspi/atspi_names.hpp"
#include "linux/atspi/errors.hpp"

#include <functional>

namespace orvik::linux_desktop {

using platform::AXError;
using platform::AXResult;

namespace {

// Sends a method call with string arguments and reads the reply with `read`,
// which answers false when the reply does not have the expected shape.
template <typename T>
AXResult<T> callAndRead(AccessibilityBus& bus, const char* destination, const char* path,
                        const char* interface, const char* method,
                        std::initializer_list<const char*> arguments,
                        const std::function<bool(DBusMessageIter&, T&)>& read) {
    MessagePtr message(dbus_message_new_method_call(destination, path, interface, method));
    if (!message) {
        return AXResult<T>::failed(AXError::failure);
    }
    for (const char* argument : arguments) {
        if (!dbus_message_append_args(message.get(), DBUS_TYPE_STRING, &argument,
                                      DBUS_TYPE_INVALID)) {
            return AXResult<T>::failed(AXError::failure);
        }
    }
    CallResult result = bus.call(*message);
    if (!result.succeeded()) {
        return AXResult<T>::failed(
            axErrorForDBusError(result.errorName, result.errorMessage, CallPurpose::attribute));
    }
    DBusMessageIter iter;
    T value{};
    if (!dbus_message_iter_init(result.reply.get(), &iter) || !read(iter, value)) {
        return AXResult<T>::failed(AXError::failure);
    }
    return AXResult<T>::ok(std::move(value));
}

bool readString(DBusMessageIter& iter, std::string& value) {
    const int type = dbus_message_iter_get_arg_type(&iter);
    if (type != DBUS_TYPE_STRING && type != DBUS_TYPE_OBJECT_PATH) {
        return false;
    }
    const char* text = nullptr;
    dbus_message_iter_get_basic(&iter, &text);
    value = text;
    return true;
}

// A variant holding a string.
bool readVariantString(DBusMessageIter& iter, std::string& value) {
    if (dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_VARIANT) {
        return false;
    }
    DBusMessageIter inner;
    dbus_message_iter_recurse(&iter, &inner);
    return readString(inner, value);
}

// An array of (bus name, object path) structures.
bool readObjectList(DBusMessageIter& iter, std::vector<AccessibleRef>& objects) {
    if (dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_ARRAY) {
        return false;
    }
    DBusMessageIter element;
    dbus_message_iter_recurse(&iter, &element);
    while (dbus_message_iter_get_arg_type(&element) == DBUS_TYPE_STRUCT) {
        DBusMessageIter field;
        dbus_message_iter_recurse(&element, &field);
        AccessibleRef object;
        if (!readString(field, object.busName) || !dbus_message_iter_next(&field) ||
            !readString(field, object.path)) {
            return false;
        }
        objects.push_back(std::move(object));
        dbus_message_iter_next(&element);
    }
    return true;
}

bool readUint32(DBusMessageIter& iter, std::uint32_t& value) {
    if (dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_UINT32) {
        return false;
    }
    dbus_uint32_t number = 0;
    dbus_message_iter_get_basic(&iter, &number);
    value = number;
    return true;
}

} // namespace

AccessibleRef registryRoot() {
    return {atspi_name::registry, atspi_name::rootPath};
}

AXResult<std::vector<AccessibleRef>> children(AccessibilityBus& bus, const AccessibleRef& object) {
    return callAndRead<std::vector<AccessibleRef>>(bus, object.busName.c_str(), object.path.c_str(),
                                                   atspi_name::accessibleInterface,
                                                   atspi_name::getChildren, {}, readObjectList);
}

AXResult<std::string> name(AccessibilityBus& bus, const AccessibleRef& object) {
    return callAndRead<std::string>(bus, object.busName.c_str(), object.path.c_str(),
                                    atspi_name::propertiesInterface, atspi_name::getProperty,
                                    {atspi_name::accessibleInterface, atspi_name::nameProperty},
                                    readVariantString);
}

AXResult<std::uint32_t> processId(AccessibilityBus& bus, const std::string& busName) {
    return callAndRead<std::uint32_t>(
        bus, atspi_name::busDaemon, atspi_name::busDaemonPath, atspi_name::busDaemonInterface,
        atspi_name::getConnectionUnixProcessID, {busName.c_str()}, readUint32);
}

} // namespace orvik::linux_desktop
