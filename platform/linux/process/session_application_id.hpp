#pragma once

#include "linux/dbus/dbus_handles.hpp"

#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>

namespace orvik::linux_desktop {

// Whether a bus name has the shape of an application id: two or more
// dot-separated elements of letters, digits, '_' and '-', none empty or
// starting with a digit, at most 255 characters.
bool isApplicationId(const std::string& name);

// The application ids processes own on the session bus: a GTK application
// registers its id there as a well-known name, with or without a window.
// Names of the bus's own and the accessibility stack's services are not
// application ids. One connection serves every lookup for the life of the
// object; it is opened at the first lookup and opened again after it was
// lost. Lookups may come from any thread and run one at a time.
class SessionBusApplicationIds {
  public:
    explicit SessionBusApplicationIds(std::string sessionBusAddress);
    SessionBusApplicationIds(const SessionBusApplicationIds&) = delete;
    SessionBusApplicationIds& operator=(const SessionBusApplicationIds&) = delete;

    // The application id `pid` owns; absent when it owns none or the bus does
    // not answer (each call to the bus waits at most a second).
    std::optional<std::string> applicationIdOf(pid_t pid);

  private:
    // The connection, opened when there is none or it was lost; null when
    // the bus cannot be reached.
    DBusConnection* connectedBus();

    const std::string address_;
    std::mutex mutex_;
    ConnectionPtr bus_;
};

} // namespace orvik::linux_desktop
