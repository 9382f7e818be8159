#pragma once

#include <dbus/dbus.h>

#include <chrono>
#include <vector>

namespace orvik::hostile_peer {

// A minimal main loop for libdbus: the watches of the bus connection, of a
// peer-to-peer server and of the connections it accepts, polled together.
class WatchLoop {
  public:
    void attach(DBusConnection& connection);
    void attach(DBusServer& server);
    // Waits at most `patience` for I/O, handles it, and dispatches every
    // attached connection's messages.
    void runOnce(std::chrono::milliseconds patience);

  private:
    static dbus_bool_t added(DBusWatch* watch, void* loop);
    static void removed(DBusWatch* watch, void* loop);
    static void toggled(DBusWatch*, void*) {}

    std::vector<DBusWatch*> watches_;
    std::vector<DBusConnection*> connections_;
};

} // namespace orvik::hostile_peer
