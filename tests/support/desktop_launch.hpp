#pragma once

#include "support/child_process.hpp"
#include "support/executed_environment.hpp"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik::testing {

// Starts `program` as a desktop launcher starts an application from the
// desktop file at `desktopFile`: both launch variables set, the second naming
// the started process itself. Returns once the program runs.
inline std::unique_ptr<ChildProcess>
launchFromDesktopFile(const std::string& desktopFile, const std::string& program,
                      const std::vector<std::string>& arguments, ChildOptions options = {}) {
    options.environment["GIO_LAUNCHED_DESKTOP_FILE"] = desktopFile;
    std::vector<std::string> shellArguments{
        "-c", "export GIO_LAUNCHED_DESKTOP_FILE_PID=$$; exec \"$@\"", "sh", program};
    shellArguments.insert(shellArguments.end(), arguments.begin(), arguments.end());
    auto child = std::make_unique<ChildProcess>("/bin/sh", shellArguments, std::move(options));
    // The shell's own environment never holds the second variable: once it
    // shows, the program has replaced the shell.
    if (!waitForExecutedEnvironment(child->pid(), "GIO_LAUNCHED_DESKTOP_FILE_PID"))
        throw std::runtime_error("cannot launch " + program + " from a desktop file");
    return child;
}

} // namespace orvik::testing
