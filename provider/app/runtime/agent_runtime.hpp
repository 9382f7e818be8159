#pragma once

#include "app/provider_services.hpp"
#include "platform/platform.hpp"

#include <chrono>
#include <memory>
#include <string>

namespace orvik::app {

class SocketListener;

// How long after launching a connection has to claim the agent session.
inline constexpr std::chrono::nanoseconds unclaimedSessionDeadline = std::chrono::seconds(30);

// The application delegate of agent mode. When launching has finished it
// starts the socket listener and arms the deadline for the first
// authenticated connection; the session's close, "terminate", a failed bind
// and the deadline end the process through the application's termination.
class AgentRuntime final : public platform::ApplicationDelegate,
                           public std::enable_shared_from_this<AgentRuntime> {
  public:
    // `deadline` is the unclaimed-session deadline; only tests shorten it.
    // `services` go to the provider.
    AgentRuntime(platform::Platform platform, std::string socketPath, std::string token,
                 std::chrono::nanoseconds deadline = unclaimedSessionDeadline,
                 ProviderServices services = {});

    void didFinishLaunching() override;
    void willTerminate() override;

  private:
    void requestTermination();

    platform::Platform platform_;
    std::string socketPath_;
    std::string token_;
    std::chrono::nanoseconds deadline_;
    ProviderServices services_;
    std::shared_ptr<SocketListener> listener_;
    std::shared_ptr<platform::WorkItem> unclaimedSessionTimeout_;
};

} // namespace orvik::app
