#pragma once

#include "linux/dbus/dbus_handles.hpp"

#include <string>

namespace orvik::linux_desktop {

// Opens a private connection to the bus at `address` and registers on it (the
// bus daemon's Hello); null with `error` set when that fails.
ConnectionPtr openBus(const std::string& address, std::string& error);

// The largest message taken from an application: far above any real answer
// (a bulk read of a hundred thousand objects), and below what would let one
// answer take the provider's memory. A larger one ends the connection, which
// is made again (the bus) or given up for the bus (an endpoint).
inline constexpr long longestIncomingMessage = 32L << 20;
// At most this much arrived and not yet read is queued; beyond it the
// connection stops reading until the queue drains.
inline constexpr long mostIncomingBytes = 64L << 20;

// Sets both limits on a connection that carries applications' answers.
void limitIncoming(DBusConnection& connection);

// Hands the messages already read on `connection` to its handlers; with
// none, what arrived unasked is let go (a method call answered as unknown).
void dispatchQueued(DBusConnection& connection);
// Hands what has arrived on `connection` to its handlers without waiting.
void dispatchArrived(DBusConnection& connection);

} // namespace orvik::linux_desktop
