#include "app/runtime/agent_runtime.hpp"

#include "app/provider.hpp"
#include "app/server/host_process_verification.hpp"
#include "app/server/socket_listener.hpp"
#include "app/system/standard_error.hpp"
#include "core/wire/provider_error.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

AgentRuntime::AgentRuntime(platform::Platform platform, std::string socketPath, std::string token,
                           std::chrono::nanoseconds deadline, ProviderServices services)
    : platform_(platform), socketPath_(std::move(socketPath)), token_(std::move(token)),
      deadline_(deadline), services_(std::move(services)) {}

void AgentRuntime::requestTermination() {
    auto& application = platform_.application;
    application.postToMain([&application] { application.terminate(); });
}

void AgentRuntime::didFinishLaunching() {
    auto& application = platform_.application;
    auto timeout = std::make_shared<platform::WorkItem>([&application] {
        writeStandardErrorLine(
            "computer-use agent received no authenticated session before its deadline");
        application.terminate();
    });
    unclaimedSessionTimeout_ = timeout;

    auto provider = std::make_shared<Provider>(platform_, services_);
    auto& workspace = platform_.workspace;
    auto& processes = platform_.processes;
    auto listener = SocketListener::create({
        .socketPath = socketPath_,
        .token = token_,
        .onSessionClaimed = [timeout] { timeout->cancel(); },
        .onSessionClosed =
            [weak = weak_from_this()] {
                if (auto self = weak.lock())
                    self->requestTermination();
            },
        .requestTermination =
            [weak = weak_from_this()] {
                if (auto self = weak.lock())
                    self->requestTermination();
            },
        .provider =
            [provider](const std::string& method, const core::Params& params) {
                return provider->handle(method, params);
            },
        .checkPeer =
            [&processes, &workspace](int connection) {
                return checkPeerProcess(processes, workspace, connection);
            },
    });
    try {
        listener->bindSocket();
    } catch (const core::ProviderError& error) {
        writeStandardErrorLine("failed to start computer-use socket: " + error.describe());
        application.terminate();
        return;
    }
    listener_ = listener;
    listener_->start();
    application.scheduleOnMain(timeout, deadline_);
}

void AgentRuntime::willTerminate() {
    if (unclaimedSessionTimeout_) {
        unclaimedSessionTimeout_->cancel();
        unclaimedSessionTimeout_.reset();
    }
    if (listener_)
        listener_->stop();
}

} // namespace orvik::app
