/*
 * Opens an application's endpoint under one deadline shared by all steps. The blocking connect
 * runs on a detached thread while connectWithin waits for it, the two meeting in a PendingOpen.
 * openEndpoint then compares the listening process with the expected one and spends the time left
 * on authentication. A failure at any step returns a reason and no connection, and a connection
 * already made is closed on the way out.
 */
#include "linux/dbus/endpoint_connection.hpp"

#include "linux/dbus/bus_connection.hpp"
#include "linux/dbus/endpoint_address.hpp"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/socket.h>
#include <system_error>
#include <thread>

namespace orvik::linux_desktop {

namespace {

using Clock = std::chrono::steady_clock;

// Openings whose connect outlived its budget and still runs on its thread.
std::atomic<int> hangingOpenings{0};

// One connect on a thread of its own: the D-Bus library connects with a
// blocking call that waits as long as the listener's queue stays full.
struct PendingOpen {
    // Guards everything below. Both threads hold the structure through a shared_ptr, so whichever
    // finishes last frees it.
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    // Set by the waiting side, as `done` is by the connecting one; under the mutex at most one of
    // them becomes true.
    bool abandoned = false;
    ConnectionPtr connection;
    std::string error;
};

void connectOnItsThread(const std::shared_ptr<PendingOpen>& pending, const std::string& address) {
    ScopedDBusError error;
    ConnectionPtr connection(dbus_connection_open_private(address.c_str(), error.get()));
    // Locked only after the connect, or the waiting side could not take the mutex back at its
    // deadline.
    std::lock_guard lock(pending->mutex);
    if (pending->abandoned) {
        // Undoes the increment in connectWithin, which was made under the same mutex and so has
        // already happened.
        --hangingOpenings;
        return; // the connection, if any, closes here, unused
    }
    pending->connection = std::move(connection);
    pending->error = error.message();
    pending->done = true;
    pending->finished.notify_one();
}

EndpointOpening refused(std::string why) {
    return {nullptr, std::move(why)};
}

EndpointOpening connectWithin(const std::string& address, Clock::time_point deadline) {
    if (hangingOpenings.load() >= mostHangingOpenings) {
        return refused("too many endpoints never accepted a connection");
    }
    // libdbus must have its locks ready before a second thread uses it; calling this again does no
    // harm.
    dbus_threads_init_default();
    auto pending = std::make_shared<PendingOpen>();
    try {
        // std::thread copies its arguments, so the address outlives the caller's string when the
        // connect hangs.
        std::thread(connectOnItsThread, pending, address).detach();
    } catch (const std::system_error& error) {
        return refused(std::string("no thread to connect on: ") + error.what());
    }
    std::unique_lock lock(pending->mutex);
    // The predicate covers a connect that finishes before the wait begins, and is checked once
    // more at the deadline.
    if (!pending->finished.wait_until(lock, deadline, [&] { return pending->done; })) {
        pending->abandoned = true;
        ++hangingOpenings;
        return refused("the endpoint did not accept the connection in time");
    }
    if (!pending->connection) {
        return refused("cannot connect: " + pending->error);
    }
    return {std::move(pending->connection), {}};
}

// The process listening on the connection's socket, as the kernel recorded it.
std::optional<pid_t> listeningProcess(DBusConnection& connection) {
    int fd = -1;
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (!dbus_connection_get_socket(&connection, &fd) ||
        getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0) {
        return std::nullopt;
    }
    return credentials.pid;
}

bool authenticatesBy(DBusConnection& connection, Clock::time_point deadline) {
    while (!dbus_connection_get_is_authenticated(&connection)) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The time left is computed anew each round, as one read may end before the handshake
        // does. If connecting took 300 ms of 1000, at most 700 remain. Zero and below must stop
        // here, because libdbus takes a timeout of -1 as waiting without end.
        if (left.count() <= 0 || !dbus_connection_get_is_connected(&connection) ||
            !dbus_connection_read_write(&connection, static_cast<int>(left.count()))) {
            return false;
        }
    }
    return true;
}

} // namespace

EndpointOpening openEndpoint(const std::string& offeredAddress, pid_t servingProcess,
                             std::chrono::milliseconds budget) {
    const auto address = parseEndpointAddress(offeredAddress);
    if (!address) {
        return refused("not the address of a Unix socket");
    }
    const auto deadline = Clock::now() + budget;
    EndpointOpening opening = connectWithin(address->toDBusAddress(), deadline);
    if (!opening.connection) {
        return opening;
    }
    DBusConnection& connection = *opening.connection;
    dbus_connection_set_exit_on_disconnect(&connection, FALSE);
    limitIncoming(connection);
    // When the process cannot be determined the result is nullopt, which equals no pid, so the
    // endpoint is refused. This comes before authentication, so no handshake is driven with
    // another process's socket.
    if (listeningProcess(connection) != servingProcess) {
        return refused("the endpoint is not the application's own socket");
    }
    if (!authenticatesBy(connection, deadline)) {
        return refused("the endpoint did not authenticate in time");
    }
    return opening;
}

} // namespace orvik::linux_desktop
