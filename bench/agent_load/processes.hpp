#pragma once

#include "line_client.hpp"
#include "support/child_process.hpp"
#include "support/temporary_folder.hpp"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvik::bench {

// orvik-computer-use-sim on the demo scene, serving an agent socket in a
// temporary folder, with this process listed as the host application. A
// provider still running at the end is killed.
class ProviderProcess {
  public:
    ProviderProcess();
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
    testing::TemporaryFolder folder_;
    std::string socketPath_;
    std::string token_;
    std::optional<testing::ChildProcess> child_;
};

// The baseline server: a child process that accepts one connection on a
// Unix socket and echoes every line back, reading one byte per read call as
// the provider does.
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
