#pragma once

#include "desktop/hostile_peer/asked_object.hpp"

namespace orvik::hostile_peer {

// org.freedesktop.DBus.Properties on an object: Get and GetAll of the
// properties of the interfaces it has, and Set of the number the registry
// gives the application.
MessagePtr getProperty(DBusMessage& call, AskedObject& asked);
MessagePtr getAllProperties(DBusMessage& call, AskedObject& asked);
MessagePtr setProperty(DBusMessage& call, AskedObject& asked);

} // namespace orvik::hostile_peer
