/*
 * Turns a program path and an argument list into a spawn request for the lowlevel library, and
 * finds the path of the running executable.
 */
#include "demo_processes.hpp"

#include "lowlevel/system/spawn.hpp"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace orvik::demo {

std::optional<pid_t> spawnProgram(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const std::optional<std::string>& standardErrorPath) {
    lowlevel::SpawnRequest request{.program = program};
    // The first entry becomes argument 0 and is not repeated among the rest; an empty list leaves
    // both fields at their defaults.
    if (!arguments.empty()) {
        request.argumentZero = arguments.front();
        request.arguments.assign(arguments.begin() + 1, arguments.end());
    }
    if (standardErrorPath)
        request.descriptors.push_back(lowlevel::ChildDescriptor::opened(
            STDERR_FILENO, *standardErrorPath, O_WRONLY | O_CREAT | O_TRUNC));
    const auto child = lowlevel::spawnProcess(request);
    if (child.error)
        return std::nullopt;
    return child.pid;
}

std::string ownExecutablePath() {
    // Relies on Linux's /proc; read_symlink throws if the link cannot be read.
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

} // namespace orvik::demo
