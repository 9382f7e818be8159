#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvik::linux_desktop {

// What the backend needs of the machine, as found: an X display with the XTEST
// extension (input) and an accessibility bus that the session bus names and
// that accepts a connection. Each call to the bus waits at most a second.
struct DesktopProbe {
    // One line per missing piece, naming it; empty when the backend can run.
    std::vector<std::string> missing;

    bool ready() const { return missing.empty(); }
    // The missing pieces joined into one sentence, for a message.
    std::string missingText() const;
};

// `display` and `sessionBus` are the values of DISPLAY and
// DBUS_SESSION_BUS_ADDRESS; absent when unset.
DesktopProbe probeDesktop(const std::optional<std::string>& display,
                          const std::optional<std::string>& sessionBus);

} // namespace orvik::linux_desktop
