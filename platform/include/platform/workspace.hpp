#pragma once

#include "platform/image.hpp"

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvik::platform {

enum class ActivationPolicy : int {
    regular = 0,
    accessory = 1,
    prohibited = 2,
};

// A running application as the workspace reports it at the moment of asking.
struct RunningApplication {
    pid_t pid = 0;
    std::optional<std::string> localizedName;
    std::optional<std::string> bundleIdentifier;
    bool isTerminated = false;
    ActivationPolicy activationPolicy = ActivationPolicy::regular;
    bool isActive = false;
    // Whether the process exists and may be signalled (a null signal succeeds).
    bool isAlive = true;
    // Whether the platform vouches for the name and identifier. Where
    // applications declare them themselves and nothing confirms them, another
    // process may carry the same ones.
    bool identityVouched = true;
    bool operator==(const RunningApplication&) const = default;
};

// Activation options, with the workspace's own bit values.
namespace activation_option {
inline constexpr unsigned allWindows = 1;
inline constexpr unsigned ignoringOtherApps = 2;
} // namespace activation_option

// The workspace: running applications, activation, URLs and file icons.
class Workspace {
  public:
    virtual ~Workspace() = default;

    // Every running application, in the workspace's order.
    virtual std::vector<RunningApplication> runningApplications() = 0;
    // The running application with that process identifier, if any.
    virtual std::optional<RunningApplication> runningApplication(pid_t pid) = 0;
    // The running application of each process identifier, in the order
    // given, each as runningApplication answers it, from one look at the
    // running applications.
    virtual std::vector<std::optional<RunningApplication>>
    runningApplicationsOf(const std::vector<pid_t>& pids) = 0;
    virtual std::optional<RunningApplication> frontmostApplication() = 0;

    // Best-effort requests; the answer says whether the workspace accepted them.
    virtual bool unhide(pid_t pid) = 0;
    virtual bool activate(pid_t pid, unsigned options) = 0;
    virtual bool openURL(const std::string& url) = 0;

    // The icon the workspace shows for a file or bundle.
    virtual ImageRef iconForFile(const std::string& path) = 0;
    // Where this program's own bundle lives.
    virtual std::string mainBundlePath() = 0;
};

} // namespace orvik::platform
