#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvik::linux_desktop {

// An application the accessibility registry lists: its process and its name.
struct AccessibleApplication {
    pid_t pid = 0;
    std::string name;
};

// The accessibility registry's applications in its order. The X window
// services are handed one (by whoever wires the backend) to name window owners
// and to list applications that have no window; without one they fall back to
// what X and /proc tell.
using AccessibleApplications = std::function<std::vector<AccessibleApplication>()>;

} // namespace orvik::linux_desktop
