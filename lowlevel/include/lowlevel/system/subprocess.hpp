#pragma once

#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace orvik::lowlevel {

// Where a child process's standard input comes from.
enum class ChildInput {
    inherit, // this process's
    devNull, // /dev/null
};

// Where a child process's standard output or standard error goes.
enum class ChildOutput {
    inherit, // this process's
    capture, // into a pipe that is read into the result
    discard, // into a pipe that is read and thrown away, so the child never blocks on it
    devNull, // to /dev/null
};

struct SubprocessRequest {
    std::string program = {}; // a path, or a name looked up in PATH with `searchPath`
    std::vector<std::string> arguments = {}; // after argument 0, which is the program
    bool searchPath = false;
    ChildInput standardInput = ChildInput::inherit;
    ChildOutput standardOutput = ChildOutput::devNull;
    ChildOutput standardError = ChildOutput::devNull;
};

struct SubprocessResult {
    // Set when the program could not be started or waited for; `failedCall`
    // then names the call that failed.
    std::error_code error;
    std::string failedCall;
    // Absent when the child did not exit normally (a signal ended it).
    std::optional<int> exitStatus;
    std::string standardOutput; // when captured
    std::string standardError;  // when captured

    bool exitedWithSuccess() const { return !error && exitStatus == 0; }
};

// Runs a program to its end: starts it, reads its piped outputs until both are closed, then waits
// for it. Pipes are close-on-exec in this process, so children started at the same time by other
// threads never hold them open.
SubprocessResult runSubprocess(const SubprocessRequest& request);

} // namespace orvik::lowlevel
