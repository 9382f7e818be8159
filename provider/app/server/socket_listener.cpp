#include "app/server/socket_listener.hpp"

#include "app/dispatch/serial_queue.hpp"
#include "app/server/authenticated_connection_hangup_monitor.hpp"
#include "app/server/line_reader.hpp"
#include "app/server/write_all.hpp"
#include "app/system/standard_error.hpp"
#include "core/session/agent_session_authentication.hpp"
#include "core/session/unix_socket_path_safety.hpp"
#include "core/text/utf8_validation.hpp"
#include "core/wire/provider_error.hpp"
#include "core/wire/serialize.hpp"

#include <cerrno>
#include <cstring>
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
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    socketFd_ = descriptor;
    if (descriptor < 0)
        throw ProviderError::coded(core::ErrorCode::accessibilityError,
                                   "failed to create computer-use socket");
    auto fail = [&](const ProviderError& error) {
        ::close(descriptor);
        socketFd_ = -1;
        return error;
    };
    if (path.size() > maximumSocketPathBytes)
        throw fail(ProviderError::coded(core::ErrorCode::invalidArgument,
                                        "computer-use socket path is too long"));

    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    // An empty path would name an abstract socket on this system; like any
    // other empty path name it is refused as not found.
    int bindError = ENOENT;
    if (!path.empty())
        bindError =
            ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0
                ? 0
                : errno;
    if (bindError != 0) {
        std::optional<std::uint16_t> existingMode;
        struct stat info {};
        if (!path.empty() && ::lstat(path.c_str(), &info) == 0)
            existingMode = static_cast<std::uint16_t>(info.st_mode);
        if (core::UnixSocketPathSafety::shouldRejectExistingPathAfterBindFailure(bindError,
                                                                                 existingMode))
            throw fail(ProviderError::coded(
                core::ErrorCode::invalidArgument,
                "refusing to replace non-socket file at computer-use socket path"));
        throw fail(
            ProviderError::coded(core::ErrorCode::accessibilityError,
                                 "failed to bind computer-use socket: " + errorText(bindError)));
    }
    ::chmod(path.c_str(), S_IRUSR | S_IWUSR);
    if (::listen(descriptor, listenBacklog) != 0) {
        const int listenError = errno;
        throw fail(ProviderError::coded(core::ErrorCode::accessibilityError,
                                        "failed to listen on computer-use socket: " +
                                            errorText(listenError)));
    }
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
        const int descriptor = ::accept4(socketFd_.load(), nullptr, nullptr, SOCK_CLOEXEC);
        if (descriptor < 0) {
            const int acceptError = errno;
            if (isStopped_)
                return;
            writeStandardErrorLine("computer-use socket accept failed: " + errorText(acceptError));
            continue;
        }
        std::optional<core::AgentSessionConnectionID> id;
        {
            std::lock_guard lock(sessionLock_);
            if (lastConnectionID_ != std::numeric_limits<std::uint64_t>::max())
                id = core::AgentSessionConnectionID{++lastConnectionID_};
        }
        if (!id) {
            writeStandardErrorLine("computer-use socket exhausted connection identities");
            ::close(descriptor);
            continue;
        }
        std::thread([weak = weak_from_this(), descriptor, id = *id] {
            if (auto self = weak.lock())
                self->handleConnection(descriptor, id);
            else
                ::close(descriptor);
        }).detach();
    }
}

void SocketListener::handleConnection(int descriptor, core::AgentSessionConnectionID id) {
    const bool authorizedPeer = configuration_.isAuthorizedPeer(descriptor);
    const std::optional<std::string> expectedToken = configuration_.token;
    bool registered = false;
    std::shared_ptr<AuthenticatedConnectionHangupMonitor> monitor;

    while (auto line = readRequestLine(descriptor)) {
        if (!core::isValidUTF8(*line))
            break;
        auto request = core::decodeRequest(*line);
        if (!request)
            continue;
        if (!registered &&
            core::isAuthenticatedAgentSession(expectedToken, request->token, authorizedPeer)) {
            try {
                monitor = AuthenticatedConnectionHangupMonitor::create(
                    descriptor, std::make_shared<SerialQueue>(ownerHangupQueueLabel),
                    [weak = weak_from_this(), id] {
                        if (auto self = weak.lock())
                            self->disconnect(id);
                    });
            } catch (const std::system_error& error) {
                writeStandardErrorLine(std::string("computer-use owner monitor failed: ") +
                                       error.code().message());
                break;
            }
            core::AgentSessionRegistration registration;
            {
                std::lock_guard lock(sessionLock_);
                registration = sessionOwnership_.registerConnection(id, true);
            }
            if (registration == core::AgentSessionRegistration::rejected) {
                monitor->cancel();
                break;
            }
            monitor->start();
            registered = true;
            if (registration == core::AgentSessionRegistration::claimed)
                configuration_.onSessionClaimed();
        }
        const auto response =
            handleRequest(configuration_.provider, providerLock_, *request, configuration_.token,
                          authorizedPeer, configuration_.requestTermination);
        if (auto text = core::serializeResponse(response)) {
            // A failed write does not end the connection; the next read will.
            writeAll(*text, descriptor);
            writeAll("\n", descriptor);
        }
    }

    if (monitor)
        monitor->cancel();
    if (registered)
        disconnect(id);
    ::close(descriptor);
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
