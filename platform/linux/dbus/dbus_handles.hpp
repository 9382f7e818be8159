#pragma once

#include <dbus/dbus.h>

#include <memory>
#include <string>

namespace orvik::linux_desktop {

struct MessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using MessagePtr = std::unique_ptr<DBusMessage, MessageUnref>;

// A private connection: closed, then released.
struct ConnectionClose {
    void operator()(DBusConnection* connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
using ConnectionPtr = std::unique_ptr<DBusConnection, ConnectionClose>;

// One more reference on a connection someone else closes: it keeps the
// connection's memory valid (asked, it answers "not connected") after that.
struct ConnectionUnref {
    void operator()(DBusConnection* connection) const { dbus_connection_unref(connection); }
};
using ConnectionRef = std::unique_ptr<DBusConnection, ConnectionUnref>;

inline ConnectionRef referenceTo(DBusConnection& connection) {
    return ConnectionRef(dbus_connection_ref(&connection));
}

// A libdbus error, freed when it goes.
class ScopedDBusError {
  public:
    ScopedDBusError() { dbus_error_init(&error_); }
    ~ScopedDBusError() { dbus_error_free(&error_); }
    ScopedDBusError(const ScopedDBusError&) = delete;
    ScopedDBusError& operator=(const ScopedDBusError&) = delete;

    DBusError* get() { return &error_; }
    bool isSet() const { return dbus_error_is_set(&error_); }
    std::string name() const { return error_.name ? error_.name : ""; }
    std::string message() const { return error_.message ? error_.message : ""; }

  private:
    DBusError error_;
};

} // namespace orvik::linux_desktop
