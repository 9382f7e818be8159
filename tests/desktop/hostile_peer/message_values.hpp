#pragma once

#include <dbus/dbus.h>

#include <cstdint>
#include <memory>
#include <string>

namespace orvik::hostile_peer {

struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using MessagePtr = std::unique_ptr<DBusMessage, MessageUnref>;

// Writers of the values the answers carry.
void appendString(DBusMessageIter& iter, const std::string& value);
void appendInt32(DBusMessageIter& iter, std::int32_t value);
void appendUint32(DBusMessageIter& iter, std::uint32_t value);
void appendBoolean(DBusMessageIter& iter, bool value);
// An object reference: a (so) structure of a bus name and an object path.
void appendReference(DBusMessageIter& iter, const std::string& busName, const std::string& path);

// A container of `type` whose content `fill` writes.
template <typename Fill>
void appendContainer(DBusMessageIter& iter, int type, const char* signature, Fill fill) {
    DBusMessageIter inner;
    dbus_message_iter_open_container(&iter, type, signature, &inner);
    fill(inner);
    dbus_message_iter_close_container(&iter, &inner);
}

MessagePtr errorReply(DBusMessage& call, const char* name, const char* text);

} // namespace orvik::hostile_peer
