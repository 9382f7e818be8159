#include "desktop/hostile_peer/message_values.hpp"

namespace orvik::hostile_peer {

void appendString(DBusMessageIter& iter, const std::string& value) {
    const char* text = value.c_str();
    dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &text);
}

void appendInt32(DBusMessageIter& iter, std::int32_t value) {
    const dbus_int32_t number = value;
    dbus_message_iter_append_basic(&iter, DBUS_TYPE_INT32, &number);
}

void appendUint32(DBusMessageIter& iter, std::uint32_t value) {
    const dbus_uint32_t number = value;
    dbus_message_iter_append_basic(&iter, DBUS_TYPE_UINT32, &number);
}

void appendBoolean(DBusMessageIter& iter, bool value) {
    const dbus_bool_t flag = value ? TRUE : FALSE;
    dbus_message_iter_append_basic(&iter, DBUS_TYPE_BOOLEAN, &flag);
}

void appendReference(DBusMessageIter& iter, const std::string& busName, const std::string& path) {
    appendContainer(iter, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter& fields) {
        appendString(fields, busName);
        const char* objectPath = path.c_str();
        dbus_message_iter_append_basic(&fields, DBUS_TYPE_OBJECT_PATH, &objectPath);
    });
}

MessagePtr errorReply(DBusMessage& call, const char* name, const char* text) {
    return MessagePtr(dbus_message_new_error(&call, name, text));
}

} // namespace orvik::hostile_peer
