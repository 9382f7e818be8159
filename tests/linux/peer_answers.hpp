#pragma once

#include "linux/accessible_peer.hpp"
#include "linux/dbus/dbus_handles.hpp"

#include <string>

namespace orvik::linux_desktop {

// The path of a scripted object: the application's root, or one numbered by its id.
std::string peerObjectPath(const std::string& id);

// What the scripted application answers to `call` on one of its objects, as
// a well-behaved bridge answers: a method return, an UnknownObject or
// UnknownMethod error for what the table does not hold, or the script's
// fault; null when the script leaves the call unanswered. `busName` is the
// application's name in every object reference it gives.
MessagePtr peerAnswer(const PeerScript& script, DBusMessage& call, const std::string& busName);

} // namespace orvik::linux_desktop
