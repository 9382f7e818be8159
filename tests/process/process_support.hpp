#pragma once

#include "support/socket_client.hpp"
#include "support/temporary_folder.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvik::testing {

// The path of one of the project's executables.
std::string executable(const std::string& name);
// A file of the source tree.
std::string sourceFile(const std::string& relativePath);

// A started executable whose standard output and error go to files. A child
// still running at the end is killed.
class ChildProcess {
  public:
    // `arguments` exclude argument 0. `workingDirectory` empty: this process's.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& workingDirectory = {});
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

// Runs an executable to its end (failing the test if it does not end in time).
Completed runToEnd(const std::string& program, const std::vector<std::string>& arguments);

// Waits until a socket file exists at the path.
bool waitForSocketFile(const std::string& path);

// Writes a file with exactly these bytes.
void writeFile(const std::string& path, const std::string& bytes);
std::string readFile(const std::string& path);

} // namespace orvik::testing
