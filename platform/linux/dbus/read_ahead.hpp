#pragma once

#include "linux/dbus/dbus_handles.hpp"
#include "linux/dbus/method_request.hpp"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace orvik::linux_desktop {

struct PendingCallRelease {
    void operator()(DBusPendingCall* pending) const {
        dbus_pending_call_cancel(pending);
        dbus_pending_call_unref(pending);
    }
};
using PendingCallPtr = std::unique_ptr<DBusPendingCall, PendingCallRelease>;

// Requests sent before they are needed, so that an application answers them
// while earlier answers are being used instead of one round trip at a time.
// Each answer is handed to the first equal request and then forgotten, so a
// request asked again reads live; an answer looked at before its request
// (putBack) waits for that request. Answers belong to the desktop generation of
// the platform call that sent them and are dropped when a call of another
// generation begins, or one that reads live, or they are older than the
// snapshot's facts may be. Used on the accessibility thread only.
class ReadAhead {
  public:
    // Its time points only: the caller passes the time now, read from its own clock.
    using Clock = std::chrono::steady_clock;
    static constexpr std::size_t maximumPending = 1024;

    // Begins a call of `generation`, or one that reads live (none): keeps what
    // was sent in the same generation since `oldest`.
    void begin(std::optional<std::uint64_t> generation, Clock::time_point oldest);

    // Whether a request with `key` may still be sent ahead: not already out,
    // and not too many out.
    bool wants(const std::string& key) const {
        return pending_.size() < maximumPending && !pending_.contains(key);
    }
    // Keeps a request sent ahead at `now`.
    void add(std::string key, DBusConnection& connection, PendingCallPtr call,
             Clock::time_point now);

    // The connection is referenced, so that it stays valid when the
    // endpoint it belongs to is closed meanwhile.
    struct Taken {
        ConnectionRef connection;
        PendingCallPtr call;
        // The answer, when it was looked at before its request (putBack).
        MessagePtr reply;
        Clock::time_point sentAt;
    };
    // The call sent ahead for `key`, handed over; no call when there is none.
    Taken take(const std::string& key);
    // Keeps the answer to a call taken only to look at it, for the equal
    // request that follows; it ages from when it was sent.
    void putBack(std::string key, ConnectionRef connection, MessagePtr reply,
                 Clock::time_point sentAt);

    std::size_t size() const { return pending_.size(); }

  private:
    struct Entry {
        ConnectionRef connection;
        PendingCallPtr call;
        MessagePtr reply;
        std::optional<std::uint64_t> generation;
        Clock::time_point sentAt;
    };
    std::optional<std::uint64_t> generation_;
    // No entry was sent before this (entries taken may have been).
    Clock::time_point earliest_;
    std::unordered_map<std::string, Entry> pending_;
};

} // namespace orvik::linux_desktop
