#pragma once

#include "support/socket_client.hpp"
#include "support/temporary_folder.hpp"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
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
};

// A started program with standard input at /dev/null and its standard output
// and error collected in files. A child still running at the end is killed.
class ChildProcess {
  public:
    // `arguments` exclude argument 0.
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
