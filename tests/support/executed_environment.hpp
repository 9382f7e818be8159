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
// program, so for a moment /proc/PID/environ is empty. False when it stays so for 5 s.
inline bool waitForExecutedEnvironment(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const std::string path = "/proc/" + std::to_string(pid) + "/environ";
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream file(path);
        if (file && std::istreambuf_iterator<char>(file) != std::istreambuf_iterator<char>())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace orvik::testing
