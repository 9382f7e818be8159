/*
 * Runs libdbus, other descriptors and timers from a single poll call on the calling thread.
 * libdbus reports its watches through the static callbacks, which keep watches_ current; runOnce
 * builds a fresh poll list from it, passes readiness on, dispatches messages and lastly runs due
 * timers. Connections and watches are held as plain pointers without a reference, so the caller
 * keeps attached connections alive.
 */
#include "desktop/hostile_peer/watch_loop.hpp"

#include <algorithm>
#include <poll.h>

namespace orvik::hostile_peer {

dbus_bool_t WatchLoop::added(DBusWatch* watch, void* loop) {
    static_cast<WatchLoop*>(loop)->watches_.push_back(watch);
    // FALSE would tell libdbus that memory ran out.
    return TRUE;
}

void WatchLoop::removed(DBusWatch* watch, void* loop) {
    auto& watches = static_cast<WatchLoop*>(loop)->watches_;
    watches.erase(std::remove(watches.begin(), watches.end(), watch), watches.end());
}

void WatchLoop::attach(DBusConnection& connection) {
    connections_.push_back(&connection);
    // libdbus calls added at once for watches that already exist, and keeps `this`, so the loop
    // must not move or die before the connection is done with it.
    dbus_connection_set_watch_functions(&connection, added, removed, toggled, this, nullptr);
}

void WatchLoop::attach(DBusServer& server) {
    dbus_server_set_watch_functions(&server, added, removed, toggled, this, nullptr);
}

void WatchLoop::watchReadable(int fd, std::function<void()> handle) {
    readable_.push_back({fd, std::move(handle)});
}

void WatchLoop::after(std::chrono::milliseconds delay, std::function<void()> action) {
    // A multimap inserts an equal key after those already there.
    timers_.emplace(Clock::now() + delay, std::move(action));
}

std::chrono::milliseconds WatchLoop::untilNextTimer(std::chrono::milliseconds patience) const {
    if (timers_.empty()) {
        return patience;
    }
    // Rounded up: 0.4 ms left becomes 1 ms, where rounding down would give 0 and make the loop
    // spin until the timer is due.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(timers_.begin()->first - Clock::now());
    return std::clamp(left, std::chrono::milliseconds(0), patience);
}

void WatchLoop::runDueTimers() {
    const auto now = Clock::now();
    while (!timers_.empty() && timers_.begin()->first <= now) {
        auto action = std::move(timers_.begin()->second);
        // Erased before it runs, since the action may call after() and put another timer at the
        // front.
        timers_.erase(timers_.begin());
        action();
    }
}

void WatchLoop::runOnce(std::chrono::milliseconds patience) {
    for (const auto& watch : readable_) {
        watch.handle();
    }
    std::vector<pollfd> polled;
    std::vector<DBusWatch*> watched;
    for (DBusWatch* watch : watches_) {
        // Asked afresh each round, which is why toggled has nothing to do.
        if (!dbus_watch_get_enabled(watch)) {
            continue;
        }
        const unsigned flags = dbus_watch_get_flags(watch);
        short events = 0;
        if (flags & DBUS_WATCH_READABLE) {
            events |= POLLIN;
        }
        if (flags & DBUS_WATCH_WRITABLE) {
            events |= POLLOUT;
        }
        polled.push_back({dbus_watch_get_unix_fd(watch), events, 0});
        watched.push_back(watch);
    }
    for (const auto& watch : readable_) {
        polled.push_back({watch.fd, POLLIN, 0});
    }
    // On a timeout revents stay 0, so no descriptor is handled, but messages and timers still get
    // their turn.
    poll(polled.data(), polled.size(), static_cast<int>(untilNextTimer(patience).count()));
    for (std::size_t i = 0; i < watched.size(); ++i) {
        unsigned condition = 0;
        if (polled[i].revents & POLLIN) {
            condition |= DBUS_WATCH_READABLE;
        }
        if (polled[i].revents & POLLOUT) {
            condition |= DBUS_WATCH_WRITABLE;
        }
        if (polled[i].revents & POLLHUP) {
            condition |= DBUS_WATCH_HANGUP;
        }
        if (polled[i].revents & POLLERR) {
            condition |= DBUS_WATCH_ERROR;
        }
        // A watch handled earlier in this round may have removed this one.
        if (condition &&
            std::find(watches_.begin(), watches_.end(), watched[i]) != watches_.end()) {
            dbus_watch_handle(watched[i], condition);
        }
    }
    for (std::size_t i = 0; i < readable_.size(); ++i) {
        // The plain descriptors follow the watches in polled: with 3 watches, the first is at
        // index 3.
        if (polled[watched.size() + i].revents) {
            readable_[i].handle();
        }
    }
    for (DBusConnection* connection : connections_) {
        while (dbus_connection_dispatch(connection) == DBUS_DISPATCH_DATA_REMAINS) {
        }
    }
    runDueTimers();
}

void WatchLoop::runForever() {
    // Short waits: messages a blocking call read into a connection's queue
    // are dispatched no later than this.
    constexpr std::chrono::milliseconds patience{200};
    for (;;) {
        runOnce(patience);
    }
}

void WatchLoop::flush() {
    for (DBusConnection* connection : connections_) {
        dbus_connection_flush(connection);
    }
}

} // namespace orvik::hostile_peer
