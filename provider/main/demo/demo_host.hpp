#pragma once

#include "demo_steps.hpp"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace orvik::demo {

// The path ending that marks the host's sidecar script on a command line.
inline constexpr std::string_view sidecarScript = "/out/main/computer-sidecar.js";

inline constexpr auto connectPatience = std::chrono::seconds(10);

// What a demo host hands its provider and its sidecar: a private folder with
// the session token and the socket path, and the file that collects the
// provider's standard error. The folder goes with the value.
class HostFolder {
  public:
    // Creates the folder under /tmp with `prefix` and writes a fresh token;
    // nothing when the folder cannot be made.
    static std::optional<HostFolder> create(const std::string& prefix);
    HostFolder(HostFolder&& other) noexcept;
    HostFolder& operator=(HostFolder&&) = delete;
    ~HostFolder();

    const std::filesystem::path& path() const { return path_; }
    std::string socketPath() const { return (path_ / "agent.sock").string(); }
    std::string tokenPath() const { return (path_ / "token").string(); }
    std::string providerLogPath() const { return (path_ / "provider-stderr.log").string(); }
    const std::string& token() const { return token_; }

    // Starts the provider program with `arguments` (argument 0 first) followed
    // by the agent arguments for this folder, its standard error to the log.
    std::optional<pid_t> startProvider(const std::string& program,
                                       std::vector<std::string> arguments) const;

    // Starts a copy of this executable as the host's sidecar script (its
    // first argument ends in the sidecar marker, inside this folder), hands it
    // the socket, the token file and `extraArguments`, and waits for it; true
    // when it exits with 0.
    bool runSidecar(const std::string& programName, const std::vector<std::string>& extraArguments,
                    std::chrono::seconds patience) const;

    // Prints how the provider ended (stopping it when it is still running),
    // its standard error and whether the socket file stayed; true when it
    // exited by itself with 0.
    bool reportProviderEnd(pid_t provider, const std::string& programName) const;

  private:
    HostFolder(std::filesystem::path path, std::string token)
        : path_(std::move(path)), token_(std::move(token)) {}
    std::filesystem::path path_;
    std::string token_;
};

// The sidecar's side: the token read from the file the host wrote.
std::string readToken(const std::string& tokenPath);

// Prints the demo's closing line and answers its exit status.
int finishDemo(bool asExpected);

} // namespace orvik::demo
