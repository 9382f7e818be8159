#pragma once

#include "linux/accessible_applications.hpp"
#include "linux/atspi/accessible_calls.hpp"
#include "linux/atspi/toolkit.hpp"

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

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
    // The registry's applications in its order, each with its process and its
    // accessible name (asked once per bus name). Empty when the registry does
    // not answer.
    std::vector<AccessibleApplication> applications(AccessibilityBus& bus);
    // The toolkit the application on `busName` names, asked once per bus name
    // (empty when it does not answer).
    const Toolkit& toolkitOf(AccessibilityBus& bus, const std::string& busName);

  private:
    // Asks the registry for its applications and rebuilds the maps from them;
    // answers their bus names in the registry's order.
    std::vector<std::string> refresh(AccessibilityBus& bus);

    std::map<pid_t, std::string> busNames_;
    std::map<std::string, pid_t> pids_;
    std::map<std::string, std::string> names_;
    std::map<std::string, Toolkit> toolkits_;
};

} // namespace orvik::linux_desktop
