#pragma once

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/types.h>
#include <thread>

namespace orvik::testing {

// Waits until a just-started child's environment can be read from /proc. The
// kernel lets the parent go on while exec is still setting up the new
// program, so for a moment /proc/PID/environ is empty. With `variable`, waits
// until the environment holds it (a program started through a shell that sets
// it has replaced the shell then). False when that does not happen within 5 s.
inline bool waitForExecutedEnvironment(pid_t pid, const std::string& variable = {}) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const std::string path = "/proc/" + std::to_string(pid) + "/environ";
    const std::string entry = variable + "=";
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream file(path);
        const std::string environment{std::istreambuf_iterator<char>(file),
                                      std::istreambuf_iterator<char>()};
        if (!environment.empty() &&
            (variable.empty() || environment.starts_with(entry) ||
             environment.find(std::string(1, '\0') + entry) != std::string::npos))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace orvik::testing
