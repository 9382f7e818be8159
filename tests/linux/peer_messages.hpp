#pragma once

#include "linux/dbus/dbus_handles.hpp"

#include <functional>
#include <string>

namespace orvik::linux_desktop {

// Writers of the scripted application's answers.
using Fill = std::function<void(DBusMessageIter&)>;

// A container of `type` whose content `fill` writes.
void appendContainer(DBusMessageIter& iter, int type, const char* signature, const Fill& fill);
// An object reference: a (so) structure of a bus name and an object path.
void appendReference(DBusMessageIter& iter, const std::string& busName, const std::string& path);
void appendDouble(DBusMessageIter& iter, double value);

MessagePtr methodReturn(DBusMessage& call, const Fill& fill);
MessagePtr errorReply(DBusMessage& call, const std::string& error);

} // namespace orvik::linux_desktop
