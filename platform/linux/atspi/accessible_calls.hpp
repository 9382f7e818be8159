#pragma once

#include "linux/atspi/errors.hpp"
#include "linux/dbus/accessibility_bus.hpp"
#include "linux/dbus/atspi_names.hpp"
#include "linux/dbus/dbus_values.hpp"
#include "platform/ax_error.hpp"

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

namespace orvik::linux_desktop {

// An accessible object: the bus name of its application and its object path.
struct AccessibleRef {
    std::string busName;
    std::string path;
    bool operator==(const AccessibleRef&) const = default;
    auto operator<=>(const AccessibleRef&) const = default;
};

bool readValue(DBusMessageIter& iter, AccessibleRef& value);

// The registry's root, whose children are the applications.
AccessibleRef registryRoot();
// The root object of the application on `busName`.
AccessibleRef applicationRoot(const std::string& busName);
// The path toolkits answer for "no object".
bool isNullObject(const AccessibleRef& object);

// A method call with its arguments.
template <typename... Args>
MethodRequest methodCall(const char* destination, const char* path, const char* interface,
                         const char* method, const Args&... args) {
    return MethodRequest(destination, path, interface, method, args...);
}

// What a call's result says, read into a `T` (several reply arguments read
// as a pair). Failures carry the accessibility error the D-Bus error maps to;
// a reply of another shape is `failure`.
template <typename T>
platform::AXResult<T> answerOf(const CallResult& result, CallPurpose purpose) {
    using platform::AXError;
    using platform::AXResult;
    if (!result.succeeded()) {
        return AXResult<T>::failed(
            axErrorForDBusError(result.errorName, result.errorMessage, purpose));
    }
    DBusMessageIter iter;
    T value{};
    if (!dbus_message_iter_init(result.reply.get(), &iter) || !readValue(iter, value)) {
        return AXResult<T>::failed(AXError::failure);
    }
    return AXResult<T>::ok(std::move(value));
}

// Sends `request` and reads its reply as `answerOf` does; a request whose
// message could not be made is `failure`. Runs on the accessibility thread.
template <typename T>
platform::AXResult<T> ask(AccessibilityBus& bus, const MethodRequest& request,
                          CallPurpose purpose = CallPurpose::attribute) {
    return answerOf<T>(bus.call(request), purpose);
}

// The answer to a request sent ahead, read as `ask` reads it and kept for
// the equal `ask` that follows (AccessibilityBus::answerSentAheadKept).
template <typename T>
platform::AXResult<T> answerKept(AccessibilityBus& bus, const MethodRequest& request) {
    return answerOf<T>(bus.answerSentAheadKept(request), CallPurpose::attribute);
}

// A call answered true succeeded; false, that the toolkit could not do it.
platform::AXError answeredTrue(const platform::AXResult<bool>& answer);

// A method call to `destination`, asked and read as `ask` does.
template <typename T, typename... Args>
platform::AXResult<T> callMethod(AccessibilityBus& bus, const char* destination, const char* path,
                                 const char* interface, const char* method, CallPurpose purpose,
                                 const Args&... args) {
    return ask<T>(bus, methodCall(destination, path, interface, method, args...), purpose);
}

// A method call to an accessible object's interface.
template <typename... Args>
MethodRequest objectRequest(const AccessibleRef& object, const char* interface, const char* method,
                            const Args&... args) {
    return MethodRequest(object.busName, object.path, interface, method, args...);
}

// A request for a property of an accessible object's interface.
MethodRequest propertyRequest(const AccessibleRef& object, const char* interface, const char* name);

// A method of an accessible object's interface.
template <typename T, typename... Args>
platform::AXResult<T> callObject(AccessibilityBus& bus, const AccessibleRef& object,
                                 const char* interface, const char* method, const Args&... args) {
    return ask<T>(bus, objectRequest(object, interface, method, args...));
}

// A property of an accessible object's interface.
template <typename T>
platform::AXResult<T> property(AccessibilityBus& bus, const AccessibleRef& object,
                               const char* interface, const char* name) {
    return ask<T>(bus, propertyRequest(object, interface, name));
}

// Sets a double property (the only kind of property written here).
platform::AXError setProperty(AccessibilityBus& bus, const AccessibleRef& object,
                              const char* interface, const char* name, double value);

// The requests a snapshot makes of most objects, made in one place so that a
// request sent ahead (AccessibilityBus::sendAhead) equals the later one.
MethodRequest statesRequest(const AccessibleRef& object);
MethodRequest roleRequest(const AccessibleRef& object);
MethodRequest interfacesRequest(const AccessibleRef& object);
MethodRequest nameRequest(const AccessibleRef& object);
MethodRequest descriptionRequest(const AccessibleRef& object);
MethodRequest childrenRequest(const AccessibleRef& object);
// The extents in screen coordinates.
MethodRequest screenExtentsRequest(const AccessibleRef& object);
// How many actions the object has, and the name of one of them.
MethodRequest actionCountRequest(const AccessibleRef& object);
MethodRequest actionNameRequest(const AccessibleRef& object, std::int32_t index);
// The object's attributes (a{ss}), its text, and its Value interface's
// properties in one answer.
MethodRequest attributesRequest(const AccessibleRef& object);
// The text up to `mostTextCharacters`: an editor holding a log of gigabytes
// is not asked for all of it, since no reader of a value shows that much.
inline constexpr std::int32_t mostTextCharacters = 1 << 20;
// Up to `end` characters (fewer than `mostTextCharacters`) when given.
MethodRequest textRequest(const AccessibleRef& object, std::int32_t end = mostTextCharacters);
MethodRequest numberRangeRequest(const AccessibleRef& object);

platform::AXResult<std::vector<AccessibleRef>> children(AccessibilityBus& bus,
                                                        const AccessibleRef& object);
platform::AXResult<std::string> name(AccessibilityBus& bus, const AccessibleRef& object);
// The process behind a connection on the accessibility bus.
platform::AXResult<std::uint32_t> processId(AccessibilityBus& bus, const std::string& busName);

} // namespace orvik::linux_desktop
