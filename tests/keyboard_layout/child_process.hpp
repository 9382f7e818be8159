#pragma once

// Runs a program as a child process and collects what it writes and how it ends.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvik::keyboard {

struct ChildOptions {
    std::vector<std::string> arguments;
    // Environment changes on top of this process's environment: a value sets the
    // variable, nullopt removes it.
    std::map<std::string, std::optional<std::string>> environment;
    // Standard output goes to this file instead of being collected.
    std::optional<std::string> standardOutputPath;
};

struct ChildResult {
    // The exit status, or -1 when the child did not exit normally.
    int exitStatus = -1;
    std::string standardOutput;
    std::string standardError;
};

// Runs `program` to its end with standard input at /dev/null. Throws when it cannot
// be started or does not end within 30 seconds (it is then killed).
ChildResult runChild(const std::string& program, const ChildOptions& options = {});

} // namespace orvik::keyboard
