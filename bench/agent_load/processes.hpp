#pragma once

#include "line_client.hpp"
#include "support/child_process.hpp"
#include "support/temporary_folder.hpp"

#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvik::bench {

// The provider serving an agent socket in a temporary folder. A provider
// still running at the end is killed.
class ProviderProcess {
  public:
    // orvik-computer-use-sim on the demo scene, with this process listed as
    // the host application.
    ProviderProcess();
    // orvik-computer-use-linux on the desktop whose environment `session`
    // holds; it knows this process as the host only when a desktop launcher
    // started it from the host's desktop file.
    explicit ProviderProcess(const std::map<std::string, std::string>& session);
    ProviderProcess(const ProviderProcess&) = delete;
    ProviderProcess& operator=(const ProviderProcess&) = delete;

    pid_t pid() const { return child_->pid(); }
    const std::string& socketPath() const { return socketPath_; }
    const std::string& token() const { return token_; }
    // The exit status (128 + signal when killed); nothing if it has not ended in time.
    std::optional<int> waitForExit(std::chrono::milliseconds patience) {
        return child_->waitForExit(patience);
    }
    std::string standardError() const { return child_->standardError(); }

  private:
    void start(const std::string& program, std::vector<std::string> arguments,
               const testing::ChildOptions& options);

    testing::TemporaryFolder folder_;
    std::string socketPath_;
    std::string token_;
    std::optional<testing::ChildProcess> child_;
};

// The baseline server: a child process that accepts connections on a Unix
// socket, one after another, and echoes every line back, reading one byte
// per read call as the provider does.
class ByteEchoServer {
  public:
    ByteEchoServer();
    ~ByteEchoServer();
    ByteEchoServer(const ByteEchoServer&) = delete;
    ByteEchoServer& operator=(const ByteEchoServer&) = delete;

    const std::string& socketPath() const { return socketPath_; }

  private:
    testing::TemporaryFolder folder_;
    std::string socketPath_;
    pid_t pid_ = -1;
};

} // namespace orvik::bench
