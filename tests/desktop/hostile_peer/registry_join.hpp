#pragma once

#include <dbus/dbus.h>

namespace orvik::hostile_peer {

// A private connection to the accessibility bus, whose address the session
// bus gives; ends the program when there is none.
DBusConnection& joinAccessibilityBus();

// Tells the registry that this application is there, as a toolkit's bridge does.
void embedInRegistry(DBusConnection& bus);

} // namespace orvik::hostile_peer
