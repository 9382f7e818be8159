#pragma once

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvik::demo {

// Starts a program with these arguments (the first is its argument 0);
// standard error goes to `standardErrorPath` when one is given. Nothing when
// it cannot be started.
std::optional<pid_t> spawnProgram(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const std::optional<std::string>& standardErrorPath = {});

// This executable's own path.
std::string ownExecutablePath();

} // namespace orvik::demo
