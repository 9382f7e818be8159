#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

namespace orvik::platform {

// The operating system's table of processes: what any process may learn
// about another one. Both answers are the process's own to shape, so they
// are outside input.
class ProcessTable {
  public:
    virtual ~ProcessTable() = default;

    // The process's command line, its arguments separated by single spaces
    // as the process-status tool shows them, bytes unchecked. Absent when the
    // process is gone or cannot be read.
    virtual std::optional<std::string> commandLine(pid_t pid) = 0;
    // The process identifier of its parent, 0 for one without. Absent when
    // the process is gone or cannot be read.
    virtual std::optional<pid_t> parentProcessId(pid_t pid) = 0;
};

} // namespace orvik::platform
