#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <system_error>
#include <utility>
#include <vector>

namespace orvik::lowlevel {

// One descriptor the child starts with: a duplicate of a descriptor of this
// process, or a file opened for it.
struct ChildDescriptor {
    int number = -1;
    int duplicateOf = -1; // -1: open `path` instead
    std::string path = {};
    int flags = 0;
    mode_t mode = 0600;

    static ChildDescriptor duplicate(int number, int ours) { return {number, ours}; }
    static ChildDescriptor opened(int number, std::string path, int flags) {
        return {number, -1, std::move(path), flags};
    }
};

struct SpawnRequest {
    std::string program = {};
    std::vector<std::string> arguments = {};      // after argument 0
    std::optional<std::string> argumentZero = {}; // the program when absent
    // Looks a program name without a slash up in PATH; otherwise the program
    // is a path.
    bool searchPath = false;
    // Set up in order; the child inherits every other descriptor that is not
    // close-on-exec.
    std::vector<ChildDescriptor> descriptors = {};
    // Changes to this process's environment: a value sets the variable,
    // nullopt removes it.
    std::map<std::string, std::optional<std::string>> environmentChanges = {};
    std::string workingDirectory = {}; // empty: this process's
    // Signals the child starts with at their default action, whatever this
    // process does with them.
    std::vector<int> defaultSignals = {};
};

struct Spawned {
    // Set when the program could not be started; `failedCall` then names the
    // call that failed.
    std::error_code error;
    std::string failedCall;
    pid_t pid = -1;
};

// Starts a program and returns at once; the caller waits for it.
Spawned spawnProcess(const SpawnRequest& request);

struct ChildWait {
    std::error_code error;     // waitpid failed: not our child, or already reaped
    std::optional<int> status; // the exit status, 128 + the signal for one a signal ended
};

// Waits up to `patience` for a child to end; no status while it still runs.
ChildWait waitForExit(pid_t child, std::chrono::milliseconds patience);

} // namespace orvik::lowlevel
