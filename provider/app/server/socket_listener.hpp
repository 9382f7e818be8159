#pragma once

#include "app/dispatch/detached_thread.hpp"
#include "app/server/handle_request.hpp"
#include "core/session/agent_session_connection_id.hpp"
#include "core/session/agent_session_ownership.hpp"
#include "core/session/peer_check.hpp"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace orvik::app {

class AuthenticatedConnectionHangupMonitor;

// The agent-mode server: a local stream socket at the path the host gave,
// an accept thread, and one thread per connection that reads request lines,
// lets the first authenticated request make the connection an owner of the
// agent session, answers every request through handleRequest and writes the
// response lines back.
class SocketListener : public std::enable_shared_from_this<SocketListener> {
  public:
    struct Configuration {
        std::string socketPath;
        std::string token; // never empty
        std::function<void()> onSessionClaimed;
        std::function<void()> onSessionClosed;
        // Asks the main thread to terminate the application ("terminate"),
        // once the answer to that request has been written.
        std::function<void()> requestTermination;
        MethodHandler provider;
        // Checks, from its descriptor, whether the connection's peer process
        // is the host's sidecar: once per connection, or again on each request
        // while the check could not run.
        std::function<core::PeerCheck(int connection)> checkPeer;
        // A connection whose peer is not authorized is closed this long after
        // it was accepted: no request of it can succeed, and each holds a
        // thread and a descriptor.
        std::chrono::milliseconds unauthorizedPeerPatience = std::chrono::seconds(5);
        // Starts connection threads and the threads of hang-up monitors;
        // tests stand in for it to make thread creation fail.
        StartThread startThread = startDetachedThread;
        // Waits on the accept thread after accept ran out of a resource;
        // tests stand in for it to count the pauses without waiting.
        std::function<void(std::chrono::milliseconds)> pauseAccepting =
            [](std::chrono::milliseconds pause) { std::this_thread::sleep_for(pause); };
    };

    static std::shared_ptr<SocketListener> create(Configuration configuration);

    // Creates the socket, binds it at the path (mode 0600) and listens.
    // Throws ProviderError. Called once, before start().
    void bindSocket();
    // Starts the accept thread.
    void start();
    // Stops accepting and closes the listening socket; the socket file stays.
    void stop();

    int socketFd() const { return socketFd_.load(); }

  private:
    explicit SocketListener(Configuration configuration);
    void acceptLoop();
    void handleConnection(int descriptor, core::AgentSessionConnectionID id);
    // The started hang-up monitor of a connection about to become an owner;
    // nothing (after one line on standard error) when it cannot be created
    // or started.
    std::shared_ptr<AuthenticatedConnectionHangupMonitor>
    startOwnerMonitor(int descriptor, core::AgentSessionConnectionID id);
    void disconnect(core::AgentSessionConnectionID id);

    Configuration configuration_;
    std::mutex providerLock_;
    std::mutex sessionLock_;
    core::AgentSessionOwnership sessionOwnership_;
    std::uint64_t lastConnectionID_ = 0;
    std::atomic<int> socketFd_{-1};
    std::atomic<bool> isStopped_{false};
};

} // namespace orvik::app
