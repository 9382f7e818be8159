#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace orvik::linux_desktop {

// Whether a bus name has the shape of an application id: two or more
// dot-separated elements of letters, digits, '_' and '-', none empty or
// starting with a digit, at most 255 characters.
bool isApplicationId(const std::string& name);

// The application id that `pid` owns on the session bus at `sessionBusAddress`:
// a GTK application registers its id there as a well-known name, with or
// without a window. Names of the bus's own and the accessibility stack's
// services are not application ids. Absent when the process owns none or the
// bus does not answer (each call waits at most a second).
std::optional<std::string> sessionBusApplicationId(const std::string& sessionBusAddress, pid_t pid);

} // namespace orvik::linux_desktop
