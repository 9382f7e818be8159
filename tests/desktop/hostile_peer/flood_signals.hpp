#pragma once

#include "desktop/hostile_peer/replies.hpp"

#include <dbus/dbus.h>

namespace orvik::hostile_peer {

// Sends the signals that come with each answer of a flooding application:
// half broadcast events about `node` (children and name changed), half sent
// to the caller alone, each carrying a descriptor of /dev/null that the
// caller has to close.
void sendFlood(DBusConnection& connection, DBusMessage& call, const ServedApplication& application,
               NodeId node);

} // namespace orvik::hostile_peer
