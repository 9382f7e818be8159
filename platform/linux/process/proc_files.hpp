#pragma once

// What /proc tells about a process.

#include <optional>
#include <string>
#include <sys/types.h>

namespace orvik::linux_desktop {

// Whether /proc holds the process (it has not been reaped).
bool processExists(pid_t pid);

// Whether the process exists and this one may signal it (a null signal succeeds).
bool processIsAlive(pid_t pid);

// The process's command name (/proc/PID/comm, at most 15 characters); absent when unreadable.
std::optional<std::string> processName(pid_t pid);

// The largest environment read of another process: more than any real one
// holds, and bounded so that a hostile process cannot make the reader hold gigabytes.
inline constexpr std::size_t maxEnvironmentBytes = 1 << 20;

// One variable of the process's environment as it started (/proc/PID/environ,
// NUL-separated entries, read up to maxEnvironmentBytes); absent when unset or unreadable.
std::optional<std::string> environmentVariable(pid_t pid, const std::string& name);

// The directory holding this program's executable (/proc/self/exe); empty when unknown.
std::string executableDirectory();

} // namespace orvik::linux_desktop
