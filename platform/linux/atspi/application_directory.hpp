#pragma once

#include "linux/atspi/accessible_calls.hpp"

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>

namespace orvik::linux_desktop {

// Which application on the accessibility bus belongs to which process: the
// registry's children and the pid of each one's connection. Used on the
// accessibility thread only.
class ApplicationDirectory {
  public:
    // The bus name of `pid`'s application; on a miss the registry is asked once again.
    std::optional<std::string> busNameOf(AccessibilityBus& bus, pid_t pid);
    // The pid behind a bus name, asked of the bus once per name (a unique name
    // is never given to another connection). Zero when the bus cannot tell.
    pid_t pidOf(AccessibilityBus& bus, const std::string& busName);

  private:
    void refresh(AccessibilityBus& bus);

    std::map<pid_t, std::string> busNames_;
    std::map<std::string, pid_t> pids_;
};

} // namespace orvik::linux_desktop
