#include "linux/dbus/accessibility_bus.hpp"

#include "linux/dbus/atspi_names.hpp"
#include "linux/dbus/bus_connection.hpp"
#include "linux/dbus/dbus_values.hpp"
#include "linux/dbus/endpoint_connection.hpp"
#include "runloop/steady_clock.hpp"

namespace orvik::linux_desktop {

namespace {

std::optional<std::string> accessibilityBusAddress(DBusConnection& sessionBus, std::string& error) {
    MessagePtr request(
        dbus_message_new_method_call(atspi_name::busLauncher, atspi_name::busLauncherPath,
                                     atspi_name::busLauncherInterface, atspi_name::getAddress));
    if (!request) {
        error = "out of memory";
        return std::nullopt;
    }
    ScopedDBusError dbusError;
    MessagePtr reply(dbus_connection_send_with_reply_and_block(
        &sessionBus, request.get(), static_cast<int>(AccessibilityBus::callTimeout.count()),
        dbusError.get()));
    const char* address = nullptr;
    if (!reply || !dbus_message_get_args(reply.get(), dbusError.get(), DBUS_TYPE_STRING, &address,
                                         DBUS_TYPE_INVALID)) {
        error = "the session bus gave no accessibility bus: " + dbusError.message();
        return std::nullopt;
    }
    return std::string(address);
}

platform::Clock& realClock() {
    static runloop::SteadyClock clock;
    return clock;
}

} // namespace

AccessibilityBus::AccessibilityBus(const std::string& sessionBusAddress)
    : clock_(&realClock()), sessionBusAddress_(sessionBusAddress) {
    connect();
}

void AccessibilityBus::connect() {
    connection_.reset();
    peers_.clear();
    std::string error;
    ConnectionPtr sessionBus = openBus(sessionBusAddress_, error);
    if (!sessionBus) {
        connectionError_ = "cannot reach the session bus: " + error;
        return;
    }
    const auto address = accessibilityBusAddress(*sessionBus, error);
    if (!address) {
        connectionError_ = error;
        return;
    }
    connection_ = openBus(*address, error);
    if (connection_) {
        limitIncoming(*connection_);
    }
    connectionError_ = connection_ ? "" : "cannot reach the accessibility bus: " + error;
}

void AccessibilityBus::reconnectIfLost() {
    const auto now = this->now();
    if (connected() || (failedAttemptAt_ && now - *failedAttemptAt_ < reconnectPause)) {
        return;
    }
    connect();
    failedAttemptAt_ = connected() ? std::nullopt : std::optional(now);
}

bool AccessibilityBus::connected() const {
    return connection_ && dbus_connection_get_is_connected(connection_.get());
}

int AccessibilityBus::descriptor() const {
    int fd = -1;
    if (!connected() || !dbus_connection_get_unix_fd(connection_.get(), &fd)) {
        return -1;
    }
    return fd;
}

int AccessibilityBus::timeoutMilliseconds() const {
    auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(callTimeout);
    if (deadline_) {
        timeout = std::min(
            timeout, std::chrono::duration_cast<std::chrono::milliseconds>(*deadline_ - now()));
    }
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(timeout.count(), 1));
}

CallResult AccessibilityBus::call(const MethodRequest& request) {
    const std::string& application = request.destination();
    if (!connected()) {
        return {nullptr, DBUS_ERROR_NO_SERVER, connectionError_};
    }
    if (deadline_ && now() >= *deadline_) {
        // Not the application's fault: no pause of it follows.
        return {nullptr, DBUS_ERROR_TIMEOUT, "the request's time for reading is spent"};
    }
    if (failFast_.failsAtOnce(application, now())) {
        return {nullptr, DBUS_ERROR_NO_REPLY,
                application + " did not answer lately; not asked again yet"};
    }
    // A wait the deadline cut short says nothing about the application.
    const bool waitsFully = timeoutMilliseconds() >= std::chrono::milliseconds(callTimeout).count();
    ScopedDBusError error;
    MessagePtr reply = answerSentAhead(request.key(), error);
    if (!reply && !error.isSet()) {
        const MessagePtr made = request.message();
        if (!made) {
            return {nullptr, DBUS_ERROR_FAILED, "the request could not be made"};
        }
        reply = sendNow(application, *made, error);
    }
    if (reply) {
        failFast_.recordAnswer(application);
        return {std::move(reply), {}, {}};
    }
    if (error.name() == DBUS_ERROR_NO_REPLY || error.name() == DBUS_ERROR_TIMEOUT) {
        if (waitsFully) {
            failFast_.recordTimeout(application, now());
        }
    } else {
        failFast_.recordAnswer(application);
    }
    return {nullptr, error.name(), error.message()};
}

MessagePtr AccessibilityBus::sendNow(const std::string& application, DBusMessage& message,
                                     ScopedDBusError& error) {
    MessagePtr reply;
    DBusConnection* peer = peerConnection(application);
    if (peer) {
        // A copy, so that the message can still go to the bus unsent.
        MessagePtr copy(dbus_message_copy(&message));
        reply = copy ? send(*peer, *copy, error) : nullptr;
    }
    if (!reply && (!peer || !dbus_connection_get_is_connected(peer))) {
        if (peer) {
            peers_.erase(application);
            dbus_error_free(error.get());
        }
        reply = send(*connection_, message, error);
    }
    return reply;
}

MessagePtr AccessibilityBus::answerSentAhead(const std::string& key, ScopedDBusError& error) {
    auto taken = readAhead_.take(key);
    MessagePtr reply = awaitAnswer(taken);
    if (!reply || !dbus_connection_get_is_connected(taken.connection.get())) {
        return nullptr;
    }
    if (dbus_set_error_from_message(error.get(), reply.get())) {
        return nullptr;
    }
    return reply;
}

MessagePtr AccessibilityBus::awaitAnswer(ReadAhead::Taken& taken) {
    if (taken.reply || !taken.call) {
        return std::move(taken.reply);
    }
    dbus_pending_call_block(taken.call.get());
    dispatchQueued(*taken.connection);
    return MessagePtr(dbus_pending_call_steal_reply(taken.call.get()));
}

CallResult AccessibilityBus::answerSentAheadKept(const MethodRequest& request) {
    std::string key = request.key();
    auto taken = readAhead_.take(key);
    MessagePtr kept = awaitAnswer(taken);
    if (!kept || !dbus_connection_get_is_connected(taken.connection.get())) {
        return {nullptr, DBUS_ERROR_FAILED, "no answer was sent ahead"};
    }
    MessagePtr reply(dbus_message_ref(kept.get()));
    readAhead_.putBack(std::move(key), std::move(taken.connection), std::move(kept), taken.sentAt);
    ScopedDBusError error;
    if (dbus_set_error_from_message(error.get(), reply.get())) {
        return {nullptr, error.name(), error.message()};
    }
    return {std::move(reply), {}, {}};
}

void AccessibilityBus::sendAhead(const MethodRequest& request) {
    const std::string& application = request.destination();
    if (!connected() || failFast_.failsAtOnce(application, now())) {
        return;
    }
    if (!readAhead_.wants(request.key())) {
        return;
    }
    const MessagePtr message = request.message();
    if (!message) {
        return;
    }
    DBusConnection* peer = peerConnection(application);
    DBusConnection& through = peer && dbus_connection_get_is_connected(peer) ? *peer : *connection_;
    DBusPendingCall* pending = nullptr;
    if (!dbus_connection_send_with_reply(&through, message.get(), &pending,
                                         timeoutMilliseconds()) ||
        !pending) {
        return;
    }
    ++callsSent_;
    readAhead_.add(request.key(), through, PendingCallPtr(pending), now());
}

bool AccessibilityBus::endpointOpen(const std::string& busName) {
    auto it = peers_.find(busName);
    if (it == peers_.end() || !it->second) {
        return true;
    }
    // Reads what has arrived without waiting, which notices a closed socket.
    dbus_connection_read_write(it->second.get(), 0);
    return dbus_connection_get_is_connected(it->second.get());
}

MessagePtr AccessibilityBus::send(DBusConnection& connection, DBusMessage& message,
                                  ScopedDBusError& error) {
    ++callsSent_;
    MessagePtr reply(dbus_connection_send_with_reply_and_block(&connection, &message,
                                                               timeoutMilliseconds(), error.get()));
    // What arrived unasked while waiting (signals, some carrying descriptors)
    // is let go now: an application sending floods of them between answers
    // would otherwise fill the descriptor table.
    dispatchQueued(connection);
    return reply;
}

template <typename T, typename... Args>
std::optional<T> AccessibilityBus::askBus(const char* destination, const char* path,
                                          const char* interface, const char* member,
                                          const Args&... args) {
    MessagePtr request(dbus_message_new_method_call(destination, path, interface, member));
    if (!request || !appendArguments(*request, args...)) {
        return std::nullopt;
    }
    ScopedDBusError error;
    MessagePtr reply = send(*connection_, *request, error);
    DBusMessageIter iter;
    T value{};
    if (!reply || !dbus_message_iter_init(reply.get(), &iter) || !readValue(iter, value)) {
        return std::nullopt;
    }
    return value;
}

DBusConnection* AccessibilityBus::peerConnection(const std::string& busName) {
    // Only applications (unique names) have endpoints; the registry and the bus do not.
    if (busName.empty() || busName.front() != ':') {
        return nullptr;
    }
    if (auto it = peers_.find(busName); it != peers_.end()) {
        return it->second.get();
    }
    if (openEndpoints() >= mostEndpoints) {
        return nullptr; // asked through the bus, and tried again once one closes
    }
    ConnectionPtr& peer = peers_[busName];
    const auto address =
        askBus<std::string>(busName.c_str(), atspi_name::rootPath, atspi_name::applicationInterface,
                            atspi_name::getApplicationBusAddress);
    if (!address || address->empty()) {
        return nullptr;
    }
    const auto process = askBus<std::uint32_t>(
        atspi_name::busDaemon, atspi_name::busDaemonPath, atspi_name::busDaemonInterface,
        atspi_name::getConnectionUnixProcessID, busName.c_str());
    if (!process) {
        return nullptr;
    }
    peer = openEndpoint(*address, static_cast<pid_t>(*process)).connection;
    return peer.get();
}

bool AccessibilityBus::enableToolkitAccessibility() {
    std::string error;
    ConnectionPtr sessionBus = openBus(sessionBusAddress_, error);
    if (!sessionBus) {
        return false;
    }
    MessagePtr request(
        dbus_message_new_method_call(atspi_name::busLauncher, atspi_name::busLauncherPath,
                                     atspi_name::propertiesInterface, atspi_name::setProperty));
    if (!request || !appendArguments(*request, atspi_name::statusInterface,
                                     atspi_name::isEnabledProperty, VariantBool{true})) {
        return false;
    }
    ScopedDBusError dbusError;
    MessagePtr reply(dbus_connection_send_with_reply_and_block(
        sessionBus.get(), request.get(), timeoutMilliseconds(), dbusError.get()));
    return reply != nullptr;
}

void AccessibilityBus::dispatchIncoming() {
    if (!connected()) {
        return;
    }
    dispatchArrived(*connection_);
    // Endpoints bring only replies; those of requests sent ahead and then
    // dropped are let go now and then instead of piling up.
    const auto now = this->now();
    if (now - endpointsDrainedAt_ < endpointDrainInterval) {
        return;
    }
    endpointsDrainedAt_ = now;
    // What an endpoint sends unasked is dropped here, descriptors and all,
    // and the endpoints of applications that are gone are closed.
    std::erase_if(peers_, [](auto& entry) {
        auto& peer = entry.second;
        if (!peer) {
            return false;
        }
        dispatchArrived(*peer);
        return !dbus_connection_get_is_connected(peer.get());
    });
}

} // namespace orvik::linux_desktop
