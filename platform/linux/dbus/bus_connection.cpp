/*
 * Opens private bus connections, caps what a connection may take in, and hands over its messages
 * without waiting for more.
 */
#include "linux/dbus/bus_connection.hpp"

namespace orvik::linux_desktop {

ConnectionPtr openBus(const std::string& address, std::string& error) {
    ScopedDBusError dbusError;
    ConnectionPtr connection(dbus_connection_open_private(address.c_str(), dbusError.get()));
    if (!connection) {
        error = dbusError.message();
        return nullptr;
    }
    // With this on, libdbus would end the whole process when the bus goes away.
    dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
    if (!dbus_bus_register(connection.get(), dbusError.get())) {
        error = dbusError.message();
        return nullptr;
    }
    return connection;
}

void dispatchQueued(DBusConnection& connection) {
    // One call dispatches at most one message; the loop also ends when libdbus reports that it
    // needs memory.
    while (dbus_connection_dispatch(&connection) == DBUS_DISPATCH_DATA_REMAINS) {
    }
}

void dispatchArrived(DBusConnection& connection) {
    dbus_connection_read_write(&connection, 0);
    dispatchQueued(connection);
}

void limitIncoming(DBusConnection& connection) {
    dbus_connection_set_max_message_size(&connection, longestIncomingMessage);
    dbus_connection_set_max_received_size(&connection, mostIncomingBytes);
}

} // namespace orvik::linux_desktop
