#pragma once

// What the kernel's process table (/proc) says about one process: its
// command line and its parent. The files are written by the kernel, but what
// they hold is the process's own: a process may rewrite its arguments and
// name itself anything, so they are parsed as outside input.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace orvik::lowlevel {

// The path of one of the process's entries in /proc ("" for its folder).
std::string procPath(pid_t pid, const char* entry);

// The command line of /proc/PID/cmdline as one text, its arguments (each
// ended by a NUL) separated by single spaces, as the process-status tool
// shows it. NULs at the end (the last argument's, or the padding of a
// process that rewrote its arguments) are dropped; a process that rewrote
// them as one text without NULs keeps that text. The bytes are passed on
// unchecked: whether they must be UTF-8 is the reader's rule.
std::string commandLineFromProcFile(std::string_view content);

// The parent process identifier in /proc/PID/stat, which begins
// "PID (NAME) STATE PPID ". NAME is the process's own and may hold spaces,
// parentheses and line breaks, so the fields are read after the last ')'.
// Absent for anything of another shape, a file cut short included.
std::optional<pid_t> parentFromStatFile(std::string_view content);

// The most of a command line read: far more than any real one, and bounded
// so that a process cannot make the reader hold its whole argument space.
// A longer one is judged by its beginning.
inline constexpr std::size_t longestCommandLine = 1 << 20;

// The process's command line (commandLineFromProcFile); absent when the
// process is gone or its file cannot be opened.
std::optional<std::string> processCommandLine(pid_t pid);

// The process's parent (0 for a process without one, as the first process);
// absent when the process is gone or its status cannot be read.
std::optional<pid_t> processParentId(pid_t pid);

} // namespace orvik::lowlevel
