#pragma once

#include "support/socket_client.hpp"
#include "support/temporary_folder.hpp"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace orvik::testing {

struct ChildOptions {
    // Changes to this process's environment: a value sets the variable,
    // nullopt removes it.
    std::map<std::string, std::optional<std::string>> environment = {};
    // Standard output goes to this file instead of being collected.
    std::optional<std::string> standardOutputPath = std::nullopt;
    // Empty: this process's working directory.
    std::string workingDirectory = {};
    // Standard output and error go to /dev/null instead of being collected.
    bool discardOutput = false;
    // Descriptors of this process that the child gets, each at a number of
    // its own: {ours, the child's}. They replace the routes above.
    std::vector<std::pair<int, int>> descriptors = {};
    // Signals the child starts with at their default action, whatever this
    // process does with them.
    std::vector<int> defaultSignals = {};
};

// A started program with standard input at /dev/null and its standard output
// and error collected in files. A child still running at the end is killed.
class ChildProcess {
  public:
    // `program` is a path or a name looked up in PATH; `arguments` exclude argument 0.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const ChildOptions& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The exit status (128 + signal when killed), or nothing if it is still
    // running when the time is up.
    std::optional<int> waitForExit(std::chrono::milliseconds patience = generousWait);
    bool isRunning();
    std::string standardOutput() const;
    std::string standardError() const;
    // Hands the child over: the caller ends and reaps it from now on.
    pid_t release();

  private:
    TemporaryFolder outputs_;
    pid_t pid_ = -1;
    std::optional<int> status_;
};

struct Completed {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs a program to its end; one that does not end in time fails the test
// and is killed.
Completed runToEnd(const std::string& program, const std::vector<std::string>& arguments,
                   const ChildOptions& options = {});

// Reads a whole file; empty when it cannot be read.
std::string readFile(const std::string& path);

} // namespace orvik::testing
