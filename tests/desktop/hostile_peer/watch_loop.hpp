#pragma once

#include <dbus/dbus.h>

#include <chrono>
#include <functional>
#include <map>
#include <vector>

namespace orvik::hostile_peer {

// A minimal main loop for libdbus: the watches of the bus connection, of a
// peer-to-peer server and of the connections it accepts, other descriptors
// (the X connection) and timers, polled together.
class WatchLoop {
  public:
    using Clock = std::chrono::steady_clock;

    void attach(DBusConnection& connection);
    void attach(DBusServer& server);
    // Calls `handle` whenever `fd` is readable, and before every wait, so
    // that a library that reads ahead into a queue of its own (Xlib) has
    // that queue emptied too.
    void watchReadable(int fd, std::function<void()> handle);
    // Runs `action` once `delay` has passed; actions due at the same time
    // run in the order they were added.
    void after(std::chrono::milliseconds delay, std::function<void()> action);
    // Waits at most `patience` for I/O or the next timer, handles what
    // arrived, dispatches every attached connection's messages and runs the
    // timers that are due.
    void runOnce(std::chrono::milliseconds patience);
    // Handles I/O, messages and timers until the program ends.
    [[noreturn]] void runForever();
    // Writes out every attached connection's queued messages.
    void flush();

  private:
    struct ReadableWatch {
        int fd;
        std::function<void()> handle;
    };

    static dbus_bool_t added(DBusWatch* watch, void* loop);
    static void removed(DBusWatch* watch, void* loop);
    static void toggled(DBusWatch*, void*) {}
    std::chrono::milliseconds untilNextTimer(std::chrono::milliseconds patience) const;
    void runDueTimers();

    std::vector<DBusWatch*> watches_;
    std::vector<DBusConnection*> connections_;
    std::vector<ReadableWatch> readable_;
    std::multimap<Clock::time_point, std::function<void()>> timers_;
};

} // namespace orvik::hostile_peer
