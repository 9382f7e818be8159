#include "linux/accessible_peer.hpp"

#include "linux/dbus/atspi_names.hpp"
#include "linux/dbus/dbus_values.hpp"
#include "linux/peer_answers.hpp"
#include "linux/peer_messages.hpp"

#include <chrono>
#include <cstring>
#include <unistd.h>

namespace orvik::linux_desktop {

namespace {

namespace name = atspi_name;

// The daemon's first line of standard output is its address.
std::string addressOf(testing::ChildProcess& daemon) {
    for (auto giveUp = std::chrono::steady_clock::now() + testing::generousWait;
         daemon.isRunning() && std::chrono::steady_clock::now() < giveUp;
         std::this_thread::sleep_for(std::chrono::milliseconds(10))) {
        const std::string out = daemon.standardOutput();
        if (const auto end = out.find('\n'); end != std::string::npos) {
            return out.substr(0, end);
        }
    }
    return {};
}

struct Served {
    const PeerScript& script;
    const std::string& address;
    std::atomic<std::uint64_t>& calls;
    std::atomic<std::uint64_t>& bulkCalls;
    const std::atomic<bool>& hung;
};

// The bus launcher's and the registry's answers: the accessibility bus is
// this bus, and the registry's desktop holds the one application.
MessagePtr stackAnswer(DBusConnection& connection, DBusMessage& call, const Served& served) {
    if (dbus_message_is_method_call(&call, name::busLauncherInterface, name::getAddress)) {
        return methodReturn(call,
                            [&](DBusMessageIter& iter) { appendArgument(iter, served.address); });
    }
    if (std::strcmp(dbus_message_get_destination(&call), name::busLauncher) == 0) {
        // Turning toolkits' accessibility on: nothing to do here.
        return methodReturn(call, [](DBusMessageIter&) {});
    }
    if (dbus_message_is_method_call(&call, name::accessibleInterface, name::getChildren)) {
        return methodReturn(call, [&](DBusMessageIter& iter) {
            appendContainer(iter, DBUS_TYPE_ARRAY, "(so)", [&](DBusMessageIter& list) {
                appendReference(list, dbus_bus_get_unique_name(&connection), name::rootPath);
            });
        });
    }
    return errorReply(call, DBUS_ERROR_UNKNOWN_METHOD);
}

DBusHandlerResult answer(DBusConnection* connection, DBusMessage* call, void* data) {
    if (dbus_message_get_type(call) != DBUS_MESSAGE_TYPE_METHOD_CALL) {
        return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
    }
    const auto& served = *static_cast<Served*>(data);
    const char* destination = dbus_message_get_destination(call);
    MessagePtr reply;
    if (destination && (std::strcmp(destination, name::busLauncher) == 0 ||
                        std::strcmp(destination, name::registry) == 0)) {
        reply = stackAnswer(*connection, *call, served);
    } else {
        ++served.calls;
        if (dbus_message_is_method_call(call, name::cacheInterface, name::getItems)) {
            ++served.bulkCalls;
        }
        if (!served.hung) {
            reply = peerAnswer(served.script, *call, dbus_bus_get_unique_name(connection));
        }
    }
    if (reply) {
        dbus_connection_send(connection, reply.get(), nullptr);
    }
    return DBUS_HANDLER_RESULT_HANDLED;
}

} // namespace

AccessiblePeer::AccessiblePeer(PeerScript script) : script_(std::move(script)) {
    daemon_ = std::make_unique<testing::ChildProcess>(
        "dbus-daemon", std::vector<std::string>{"--session", "--nofork", "--nopidfile",
                                                "--print-address=1", "--address=unix:tmpdir=/tmp"});
    const std::string address = addressOf(*daemon_);
    if (address.empty()) {
        return;
    }
    ConnectionPtr connection(dbus_connection_open_private(address.c_str(), nullptr));
    if (!connection || !dbus_bus_register(connection.get(), nullptr)) {
        return;
    }
    for (const char* owned : {name::busLauncher, name::registry}) {
        dbus_bus_request_name(connection.get(), owned, DBUS_NAME_FLAG_DO_NOT_QUEUE, nullptr);
    }
    address_ = address;
    thread_ = std::thread([this, connection = std::move(connection)] {
        Served served{script_, address_, calls_, bulkCalls_, hung_};
        dbus_connection_add_filter(connection.get(), answer, &served, nullptr);
        while (!stopping_ && dbus_connection_read_write_dispatch(connection.get(), 20)) {
        }
    });
}

AccessiblePeer::~AccessiblePeer() {
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
}

pid_t AccessiblePeer::pid() const {
    return ::getpid();
}

} // namespace orvik::linux_desktop
