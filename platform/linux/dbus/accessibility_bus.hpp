#pragma once

#include "linux/dbus/dbus_handles.hpp"
#include "linux/dbus/fail_fast.hpp"
#include "linux/dbus/read_ahead.hpp"
#include "platform/clock.hpp"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace orvik::linux_desktop {

// The outcome of one method call: the reply, or the error's name and message.
struct CallResult {
    MessagePtr reply;
    std::string errorName;
    std::string errorMessage;

    bool succeeded() const { return reply != nullptr; }
};

// The connection to the accessibility bus, found through the session bus, and
// to each application's own peer-to-peer endpoint: calls to an application go
// straight to it (one hop fewer, and some calls are offered only there), through
// the bus when it offers no endpoint, or one that is not its own Unix socket
// or does not authenticate in time (openEndpoint). Used on the accessibility thread only:
// libdbus connections are not shared between threads here.
class AccessibilityBus {
  public:
    static constexpr std::chrono::milliseconds callTimeout{1000};
    // At most this many endpoints are open at once (each holds a descriptor);
    // other applications are asked through the bus.
    static constexpr std::size_t mostEndpoints = 64;

    // Asks the session bus at `sessionBusAddress` for the accessibility bus and
    // connects to it; when that fails, every call answers NoServer with the reason.
    explicit AccessibilityBus(const std::string& sessionBusAddress);

    // A moment on the bus's clock, on the steady clock's scale.
    using TimePoint = std::chrono::steady_clock::time_point;
    // The time now on the bus's clock: the steady clock unless useClock gave another.
    TimePoint now() const { return TimePoint(clock_->now()); }
    // Reads time from `clock` from now on (a test's clock, advanced by hand):
    // the fail-fast pauses, the age of answers sent ahead, the calls' deadline
    // and the reconnection pause all count on it.
    void useClock(platform::Clock& clock) { clock_ = &clock; }

    // Whether the connection is there and open.
    bool connected() const;
    // Connects anew when the connection was lost (the bus daemon closed it, or
    // the library gave it up on a message it could not hold) or never made:
    // otherwise every later call would fail. After an attempt that failed, the
    // next waits `reconnectPause`. The endpoints go with the old connection.
    void reconnectIfLost();
    static constexpr std::chrono::seconds reconnectPause{1};
    // Why the bus could not be reached; empty when connected.
    const std::string& connectionError() const { return connectionError_; }
    // The connection's descriptor, to wait for incoming messages; -1 when not connected.
    int descriptor() const;

    // Sends a method call and waits for its reply, at most `callTimeout`. Calls
    // to an application in its fail-fast pause fail at once with NoReply. When
    // an application's endpoint has closed, the call is asked of the bus, which
    // knows whether the application is gone. An equal request sent ahead
    // answers instead, once.
    // The request's message is made only when it has to go out.
    CallResult call(const MethodRequest& request);

    // Sends a method call without waiting, for a later equal call() to take
    // its answer (see ReadAhead). Nothing is sent to an application in its
    // fail-fast pause, or when an equal request is already out.
    void sendAhead(const MethodRequest& request);
    // The answer to a request sent ahead, waited for and kept for the equal
    // call() that follows, so that what it says can decide what else to send
    // ahead; a failure when none was sent ahead or none came.
    CallResult answerSentAheadKept(const MethodRequest& request);
    // Begins a platform call of `generation`: the answers sent ahead in it
    // since `oldest` are kept, the others forgotten. A call that reads live
    // forgets them all, and what it sends ahead does not outlive it.
    void beginSnapshotCall(std::uint64_t generation, TimePoint oldest) {
        readAhead_.begin(generation, oldest);
    }
    void beginLiveCall() { readAhead_.begin(std::nullopt, {}); }
    // From now on, calls wait for answers only until `deadline` and fail at
    // once after it, so that one platform call of an application that
    // answers slowly ends in time; nullopt lifts the limit.
    void limitCallsUntil(std::optional<TimePoint> deadline) { deadline_ = deadline; }

    // False once the application's endpoint has closed (it exited); true
    // while it is open or when the application has none.
    bool endpointOpen(const std::string& busName);

    // Asks the session bus to tell toolkits that accessibility is on (some
    // expose their trees only then). False when the session bus refused.
    bool enableToolkitAccessibility();

    // How many applications' endpoints are open.
    std::size_t openEndpoints() const {
        return static_cast<std::size_t>(
            std::count_if(peers_.begin(), peers_.end(),
                          [](const auto& entry) { return entry.second != nullptr; }));
    }

    // How many method calls went out so far (on the bus and to endpoints).
    std::uint64_t callsSent() const { return callsSent_; }

    // Hands incoming messages (signals) to the connection's handlers; reads what
    // has arrived without waiting.
    void dispatchIncoming();

  private:
    void connect();
    // The application's endpoint, opened on first use; null when it offers none.
    DBusConnection* peerConnection(const std::string& busName);
    // One value answered by a call on the bus itself; nullopt when the call
    // fails or the answer has another shape.
    template <typename T, typename... Args>
    std::optional<T> askBus(const char* destination, const char* path, const char* interface,
                            const char* member, const Args&... args);
    MessagePtr send(DBusConnection& connection, DBusMessage& message, ScopedDBusError& error);
    // How long a call may wait: the call timeout, or less when the deadline is near.
    int timeoutMilliseconds() const;
    // To the application's endpoint, or the bus when it has none or it closed.
    MessagePtr sendNow(const std::string& application, DBusMessage& message,
                       ScopedDBusError& error);
    // The answer of an equal request sent ahead; null with no error set when
    // there is none or its connection closed meanwhile.
    MessagePtr answerSentAhead(const std::string& key, ScopedDBusError& error);
    // The answer of a call taken from the requests sent ahead, waited for
    // when it has not come yet; null when none came.
    static MessagePtr awaitAnswer(ReadAhead::Taken& taken);

    platform::Clock* clock_;
    std::string sessionBusAddress_;
    std::map<std::string, ConnectionPtr> peers_;
    ConnectionPtr connection_;
    std::string connectionError_;
    FailFast failFast_;
    ReadAhead readAhead_;
    static constexpr std::chrono::seconds endpointDrainInterval{1};
    TimePoint endpointsDrainedAt_;
    std::optional<TimePoint> failedAttemptAt_;
    std::uint64_t callsSent_ = 0;
    std::optional<TimePoint> deadline_;
};

} // namespace orvik::linux_desktop
