/*
 * Describes a method call as a string of bytes that is equal for equal calls, and builds the
 * call's message. The key can be made in two ways: requestKey walks a finished message, while
 * startKey and the appendKeyArgument overloads work from C++ values without one. Both must produce
 * the same bytes, so a change to the encoding on one side has to be made on the other. The helpers
 * at the top are shared for that reason.
 */
#include "linux/dbus/method_request.hpp"

#include <cstring>

namespace orvik::linux_desktop {

namespace {

// The zero byte keeps neighbours apart: "ab", "c" and "a", "bc" would otherwise give the same key.
// A missing field counts as empty.
void appendText(std::string& key, const char* text) {
    key += text ? text : "";
    key += '\0';
}

// A basic value: its type, then every byte of the value as libdbus holds it.
void appendBasic(std::string& key, int type, const DBusBasicValue& value) {
    key += static_cast<char>(type);
    key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// A 32-bit value fills only part of the union, and appendBasic copies all of it. Without clearing,
// leftover bytes would make equal calls differ.
DBusBasicValue zeroed() {
    DBusBasicValue value;
    std::memset(&value, 0, sizeof value);
    return value;
}

// Every argument's type and bytes, containers by their contents.
void appendArgumentsToKey(std::string& key, DBusMessageIter& iter) {
    for (int type; (type = dbus_message_iter_get_arg_type(&iter)) != DBUS_TYPE_INVALID;
         dbus_message_iter_next(&iter)) {
        if (dbus_type_is_container(type)) {
            key += static_cast<char>(type);
            DBusMessageIter inner;
            dbus_message_iter_recurse(&iter, &inner);
            appendArgumentsToKey(key, inner);
            // The type code and this mark enclose the contents, so an array of "x" and "y" differs
            // from an array of "x" followed by a separate "y".
            key += ')';
        } else if (type == DBUS_TYPE_STRING || type == DBUS_TYPE_OBJECT_PATH ||
                   type == DBUS_TYPE_SIGNATURE) {
            key += static_cast<char>(type);
            // For these types libdbus hands out a pointer; its address differs between messages,
            // so the text itself goes into the key.
            const char* text = nullptr;
            dbus_message_iter_get_basic(&iter, &text);
            appendText(key, text);
        } else {
            DBusBasicValue value = zeroed();
            dbus_message_iter_get_basic(&iter, &value);
            appendBasic(key, type, value);
        }
    }
}

// A variant holding one basic value.
void appendVariant(std::string& key, int type, const DBusBasicValue& value) {
    key += static_cast<char>(DBUS_TYPE_VARIANT);
    appendBasic(key, type, value);
    key += ')';
}

} // namespace

std::string requestKey(DBusMessage& message) {
    std::string key;
    appendText(key, dbus_message_get_destination(&message));
    appendText(key, dbus_message_get_path(&message));
    appendText(key, dbus_message_get_interface(&message));
    appendText(key, dbus_message_get_member(&message));
    DBusMessageIter iter;
    // False when the call has no arguments; the key then ends after the four names.
    if (dbus_message_iter_init(&message, &iter)) {
        appendArgumentsToKey(key, iter);
    }
    return key;
}

void appendKeyArgument(std::string& key, std::int32_t value) {
    DBusBasicValue basic = zeroed();
    basic.i32 = value;
    appendBasic(key, DBUS_TYPE_INT32, basic);
}

void appendKeyArgument(std::string& key, std::uint32_t value) {
    DBusBasicValue basic = zeroed();
    basic.u32 = value;
    appendBasic(key, DBUS_TYPE_UINT32, basic);
}

void appendKeyArgument(std::string& key, bool value) {
    DBusBasicValue basic = zeroed();
    basic.bool_val = value ? TRUE : FALSE;
    appendBasic(key, DBUS_TYPE_BOOLEAN, basic);
}

// Taken up to the first zero byte, just as appendArgument sends it.
void appendKeyArgument(std::string& key, const std::string& value) {
    appendKeyArgument(key, value.c_str());
}

void appendKeyArgument(std::string& key, const char* value) {
    key += static_cast<char>(DBUS_TYPE_STRING);
    appendText(key, value);
}

// Has to follow the form appendArgumentsToKey gives a variant: its code, the inner type and bytes,
// then the closing mark.
void appendKeyArgument(std::string& key, VariantDouble value) {
    DBusBasicValue basic = zeroed();
    basic.dbl = value.value;
    appendVariant(key, DBUS_TYPE_DOUBLE, basic);
}

void appendKeyArgument(std::string& key, VariantBool value) {
    DBusBasicValue basic = zeroed();
    basic.bool_val = value.value ? TRUE : FALSE;
    appendVariant(key, DBUS_TYPE_BOOLEAN, basic);
}

// Same order as in requestKey, and before any argument is added.
void MethodRequest::startKey() {
    appendText(key_, destination_.c_str());
    appendText(key_, path_.c_str());
    appendText(key_, interface_);
    appendText(key_, method_);
}

MessagePtr MethodRequest::message() const {
    // Names and paths come from applications' answers too: libdbus aborts the
    // process on a message made of invalid ones, so they are checked first.
    if (!dbus_validate_bus_name(destination_.c_str(), nullptr) ||
        !dbus_validate_path(path_.c_str(), nullptr) ||
        !dbus_validate_interface(interface_, nullptr) || !dbus_validate_member(method_, nullptr)) {
        return nullptr;
    }
    MessagePtr message(
        dbus_message_new_method_call(destination_.c_str(), path_.c_str(), interface_, method_));
    // If appending fails, the partly filled message is released by its pointer, so callers get
    // either a complete message or null.
    if (!message || !appendArguments_(*message)) {
        return nullptr;
    }
    return message;
}

} // namespace orvik::linux_desktop
