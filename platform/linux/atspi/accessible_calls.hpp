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

// A method call with its arguments; null when it could not be made.
template <typename... Args>
MessagePtr methodCall(const char* destination, const char* path, const char* interface,
                      const char* method, const Args&... args) {
    MessagePtr message(dbus_message_new_method_call(destination, path, interface, method));
    if (!message || !appendArguments(*message, args...)) {
        return nullptr;
    }
    return message;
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

// Sends `message` and reads its reply as `answerOf` does; a message that
// could not be made is `failure`. Runs on the accessibility thread.
template <typename T>
platform::AXResult<T> ask(AccessibilityBus& bus, const MessagePtr& message,
                          CallPurpose purpose = CallPurpose::attribute) {
    if (!message) {
        return platform::AXResult<T>::failed(platform::AXError::failure);
    }
    return answerOf<T>(bus.call(*message), purpose);
}

// The answer to a request sent ahead, read as `ask` reads it and kept for
// the equal `ask` that follows (AccessibilityBus::answerSentAheadKept).
template <typename T>
platform::AXResult<T> answerKept(AccessibilityBus& bus, const MessagePtr& message) {
    if (!message) {
        return platform::AXResult<T>::failed(platform::AXError::failure);
    }
    return answerOf<T>(bus.answerSentAheadKept(*message), CallPurpose::attribute);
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
MessagePtr objectRequest(const AccessibleRef& object, const char* interface, const char* method,
                         const Args&... args) {
    return methodCall(object.busName.c_str(), object.path.c_str(), interface, method, args...);
}

// A request for a property of an accessible object's interface.
MessagePtr propertyRequest(const AccessibleRef& object, const char* interface, const char* name);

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
MessagePtr statesRequest(const AccessibleRef& object);
MessagePtr roleRequest(const AccessibleRef& object);
MessagePtr interfacesRequest(const AccessibleRef& object);
MessagePtr nameRequest(const AccessibleRef& object);
MessagePtr descriptionRequest(const AccessibleRef& object);
MessagePtr childrenRequest(const AccessibleRef& object);
// The extents in screen coordinates.
MessagePtr screenExtentsRequest(const AccessibleRef& object);
// How many actions the object has, and the name of one of them.
MessagePtr actionCountRequest(const AccessibleRef& object);
MessagePtr actionNameRequest(const AccessibleRef& object, std::int32_t index);
// The object's attributes (a{ss}), its text, and its Value interface's
// properties in one answer.
MessagePtr attributesRequest(const AccessibleRef& object);
// The text up to `mostTextCharacters`: an editor holding a log of gigabytes
// is not asked for all of it, since no reader of a value shows that much.
inline constexpr std::int32_t mostTextCharacters = 1 << 20;
// Up to `end` characters (fewer than `mostTextCharacters`) when given.
MessagePtr textRequest(const AccessibleRef& object, std::int32_t end = mostTextCharacters);
MessagePtr numberRangeRequest(const AccessibleRef& object);

platform::AXResult<std::vector<AccessibleRef>> children(AccessibilityBus& bus,
                                                        const AccessibleRef& object);
platform::AXResult<std::string> name(AccessibilityBus& bus, const AccessibleRef& object);
// The process behind a connection on the accessibility bus.
platform::AXResult<std::uint32_t> processId(AccessibilityBus& bus, const std::string& busName);

} // namespace orvik::linux_desktop
