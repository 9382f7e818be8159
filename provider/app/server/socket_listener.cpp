#include "app/server/socket_listener.hpp"

#include "app/dispatch/serial_queue.hpp"
#include "app/server/authenticated_connection_hangup_monitor.hpp"
#include "app/server/line_reader.hpp"
#include "app/system/standard_error.hpp"
#include "core/session/accept_failure.hpp"
#include "core/session/agent_session_authentication.hpp"
#include "core/session/unix_socket_path_safety.hpp"
#include "core/text/utf8_validation.hpp"
#include "core/wire/provider_error.hpp"
#include "core/wire/serialize.hpp"
#include "lowlevel/system/unique_fd.hpp"
#include "lowlevel/system/write_fully.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace orvik::app {

namespace {

using core::ProviderError;

// The longest socket path in bytes: the address's path field holds 104 bytes,
// one of which must stay NUL.
constexpr std::size_t maximumSocketPathBytes = 103;
constexpr int listenBacklog = 8;
constexpr const char* ownerHangupQueueLabel = "app.orviktenzel.desktop.computer-use-owner-hangup";

std::string errorText(int number) {
    return std::system_category().message(number);
}

} // namespace

std::shared_ptr<SocketListener> SocketListener::create(Configuration configuration) {
    return std::shared_ptr<SocketListener>(new SocketListener(std::move(configuration)));
}

SocketListener::SocketListener(Configuration configuration)
    : configuration_(std::move(configuration)) {}

void SocketListener::bindSocket() {
    const auto& path = configuration_.socketPath;
    // Closed on every failure; handed to the listener only once it listens.
    lowlevel::UniqueFd listening(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!listening.isOpen())
        throw ProviderError::coded(core::ErrorCode::accessibilityError,
                                   "failed to create computer-use socket");
    const int descriptor = listening.get();
    if (path.size() > maximumSocketPathBytes)
        throw ProviderError::coded(core::ErrorCode::invalidArgument,
                                   "computer-use socket path is too long");

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    // An empty path would name an abstract socket on this system; like any
    // other empty path name it is refused as not found.
    int bindError = ENOENT;
    if (!path.empty()) {
        // The socket file is created with owner-only access from the start:
        // changing its mode afterwards leaves a moment in which others could
        // connect, or in which a link swapped in at the path would be followed.
        // Binding runs once, on the main thread at launch, before the
        // listener starts any thread; the process-wide mask changes only
        // for the length of this call.
        const mode_t previousMask = ::umask(S_IRWXG | S_IRWXO | S_IXUSR);
        bindError =
            ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                ? 0
                : errno;
        ::umask(previousMask);
    }
    if (bindError != 0) {
        std::optional<std::uint16_t> existingMode;
        struct stat info {};
        if (!path.empty() && ::lstat(path.c_str(), &info) == 0)
            existingMode = static_cast<std::uint16_t>(info.st_mode);
        if (core::UnixSocketPathSafety::shouldRejectExistingPathAfterBindFailure(bindError,
                                                                                 existingMode))
            throw ProviderError::coded(
                core::ErrorCode::invalidArgument,
                "refusing to replace non-socket file at computer-use socket path");
        throw ProviderError::coded(core::ErrorCode::accessibilityError,
                                   "failed to bind computer-use socket: " + errorText(bindError));
    }
    // Mode 0600 also where the mask could not take effect. Never through a
    // symbolic link: whatever is at the path now may not be our socket.
    ::fchmodat(AT_FDCWD, path.c_str(), S_IRUSR | S_IWUSR, AT_SYMLINK_NOFOLLOW);
    if (::listen(descriptor, listenBacklog) != 0) {
        const int listenError = errno;
        throw ProviderError::coded(core::ErrorCode::accessibilityError,
                                   "failed to listen on computer-use socket: " +
                                       errorText(listenError));
    }
    socketFd_ = listening.release();
}

void SocketListener::start() {
    std::thread([weak = weak_from_this()] {
        if (auto self = weak.lock())
            self->acceptLoop();
    }).detach();
}

void SocketListener::stop() {
    isStopped_ = true;
    const int descriptor = socketFd_.exchange(-1);
    if (descriptor >= 0) {
        // Closing alone does not wake a thread blocked in accept on this
        // system; shutting the socket down does.
        ::shutdown(descriptor, SHUT_RDWR);
        ::close(descriptor);
    }
}

void SocketListener::acceptLoop() {
    while (!isStopped_) {
        const int accepted = ::accept4(socketFd_.load(), nullptr, nullptr, SOCK_CLOEXEC);
        if (accepted < 0) {
            const int acceptError = errno;
            if (isStopped_)
                return;
            writeStandardErrorLine("computer-use socket accept failed: " + errorText(acceptError));
            // The pending connection stays queued, so at a descriptor limit
            // every retry fails at once: pause, one line per pause.
            if (core::isAcceptResourceExhaustion(acceptError))
                configuration_.pauseAccepting(core::acceptRetryPause);
            continue;
        }
        const auto connection = std::make_shared<lowlevel::UniqueFd>(accepted);
        std::optional<core::AgentSessionConnectionID> id;
        {
            std::lock_guard lock(sessionLock_);
            if (lastConnectionID_ != std::numeric_limits<std::uint64_t>::max())
                id = core::AgentSessionConnectionID{++lastConnectionID_};
        }
        if (!id) {
            writeStandardErrorLine("computer-use socket exhausted connection identities");
            continue;
        }
        try {
            // Shared so that the thread's function can be copied; whoever
            // holds it last closes the connection, whether or not the thread
            // ever ran.
            configuration_.startThread([weak = weak_from_this(), connection, id = *id] {
                if (auto self = weak.lock())
                    self->handleConnection(connection->get(), id);
            });
        } catch (const std::system_error& error) {
            // Only this connection is lost; the listener keeps serving.
            writeStandardErrorLine("computer-use connection thread failed: " +
                                   error.code().message());
        }
    }
}

void SocketListener::handleConnection(int descriptor, core::AgentSessionConnectionID id) {
    core::PeerCheck peer = configuration_.checkPeer(descriptor);
    const std::optional<std::string> expectedToken = configuration_.token;
    bool registered = false;
    std::shared_ptr<AuthenticatedConnectionHangupMonitor> monitor;
    std::optional<std::chrono::steady_clock::time_point> closesAt;
    if (peer != core::PeerCheck::authorized)
        closesAt = std::chrono::steady_clock::now() + configuration_.unauthorizedPeerPatience;

    while (auto line = readRequestLine(descriptor, maximumRequestLineBytes, closesAt)) {
        if (!core::isValidUTF8(*line))
            break;
        const auto head = core::decodeRequestHead(*line);
        if (!head)
            continue;
        if (peer == core::PeerCheck::unavailable) {
            peer = configuration_.checkPeer(descriptor);
            if (peer == core::PeerCheck::authorized)
                closesAt.reset();
        }
        const bool authenticated = core::isAuthenticatedAgentSession(
            expectedToken, head->token, peer == core::PeerCheck::authorized);
        // Parameters are built only for a request that passes the token and
        // peer checks; anyone else's line costs no more memory than its bytes.
        const auto request = authenticated
                                 ? core::decodeRequest(*line)
                                 : core::Request{head->id, head->method, std::nullopt, head->token};
        if (!request)
            continue;
        if (!registered && authenticated) {
            monitor = startOwnerMonitor(descriptor, id);
            if (!monitor)
                break;
            core::AgentSessionRegistration registration;
            {
                std::lock_guard lock(sessionLock_);
                registration = sessionOwnership_.registerConnection(id, true);
            }
            if (registration == core::AgentSessionRegistration::rejected)
                break;
            registered = true;
            if (registration == core::AgentSessionRegistration::claimed)
                configuration_.onSessionClaimed();
        }
        const auto outcome = handleRequest(configuration_.provider, providerLock_, *request,
                                           configuration_.token, peer);
        if (auto text = core::serializeResponse(outcome.response)) {
            // A failed write does not end the connection; the next read will.
            lowlevel::sendFully(descriptor, *text);
            lowlevel::sendFully(descriptor, "\n");
        }
        // Only now: the process may end as soon as termination is asked for.
        if (outcome.requestsTermination)
            configuration_.requestTermination();
    }

    if (monitor)
        monitor->cancel();
    if (registered)
        disconnect(id);
}

std::shared_ptr<AuthenticatedConnectionHangupMonitor>
SocketListener::startOwnerMonitor(int descriptor, core::AgentSessionConnectionID id) {
    // The monitor is running before the connection registers, so that a
    // monitor that cannot start ends the connection before it owns anything.
    // A hang-up reported in between disconnects an identity not yet
    // registered, which changes nothing; the read loop then sees the end.
    std::shared_ptr<AuthenticatedConnectionHangupMonitor> monitor;
    try {
        monitor = AuthenticatedConnectionHangupMonitor::create(
            descriptor,
            std::make_shared<SerialQueue>(ownerHangupQueueLabel, configuration_.startThread),
            [weak = weak_from_this(), id] {
                if (auto self = weak.lock())
                    self->disconnect(id);
            });
        monitor->start();
    } catch (const std::system_error& error) {
        writeStandardErrorLine(std::string("computer-use owner monitor failed: ") +
                               error.code().message());
        return nullptr;
    }
    return monitor;
}

void SocketListener::disconnect(core::AgentSessionConnectionID id) {
    bool closed = false;
    {
        std::lock_guard lock(sessionLock_);
        closed = sessionOwnership_.disconnect(id);
    }
    if (closed)
        configuration_.onSessionClosed();
}

} // namespace orvik::app
