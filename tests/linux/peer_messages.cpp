/*
 * Small helpers over libdbus's append iterators that build the replies of the scripted
 * application. Containers nest by passing a fill callback, which runs at once, so callers may
 * capture locals by reference.
 */
#include "linux/peer_messages.hpp"

#include "linux/dbus/dbus_values.hpp"

namespace orvik::linux_desktop {

void appendContainer(DBusMessageIter& iter, int type, const char* signature, const Fill& fill) {
    // The outer iterator must not be written to between open and close, which is why the fill gets
    // only the inner one. Arrays and variants need a signature; structures and dict entries take
    // null.
    DBusMessageIter inner;
    dbus_message_iter_open_container(&iter, type, signature, &inner);
    fill(inner);
    dbus_message_iter_close_container(&iter, &inner);
}

void appendReference(DBusMessageIter& iter, const std::string& busName, const std::string& path) {
    appendContainer(iter, DBUS_TYPE_STRUCT, nullptr, [&](DBusMessageIter& fields) {
        appendArgument(fields, busName);
        // An object path has its own D-Bus type, so it is not appended as a string. libdbus wants
        // the address of the pointer, hence the local variable.
        const char* objectPath = path.c_str();
        dbus_message_iter_append_basic(&fields, DBUS_TYPE_OBJECT_PATH, &objectPath);
    });
}

void appendDouble(DBusMessageIter& iter, double value) {
    dbus_message_iter_append_basic(&iter, DBUS_TYPE_DOUBLE, &value);
}

MessagePtr methodReturn(DBusMessage& call, const Fill& fill) {
    MessagePtr reply(dbus_message_new_method_return(&call));
    DBusMessageIter iter;
    dbus_message_iter_init_append(reply.get(), &iter);
    fill(iter);
    return reply;
}

MessagePtr errorReply(DBusMessage& call, const std::string& error) {
    return MessagePtr(dbus_message_new_error(&call, error.c_str(), "scripted"));
}

} // namespace orvik::linux_desktop
