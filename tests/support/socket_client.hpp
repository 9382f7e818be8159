#pragma once

#include "lowlevel/system/write_fully.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace orvik::testing {

// Long enough for a loaded two-core machine; only ever waited out when
// something is wrong.
inline constexpr auto generousWait = std::chrono::seconds(30);

// A connected local socket that closes itself.
class ClientSocket {
  public:
    explicit ClientSocket(int descriptor = -1) : descriptor_(descriptor) {}
    ClientSocket(ClientSocket&& other) noexcept : descriptor_(other.release()) {}
    ClientSocket& operator=(ClientSocket&& other) noexcept {
        close();
        descriptor_ = other.release();
        return *this;
    }
    ~ClientSocket() { close(); }

    int fd() const { return descriptor_; }
    int release() { return std::exchange(descriptor_, -1); }
    void close() {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = -1;
    }

    void send(std::string_view data) const {
        if (!lowlevel::sendFully(descriptor_, data))
            throw std::runtime_error("send failed: " + std::string(std::strerror(errno)));
    }
    void shutdownSending() const { ::shutdown(descriptor_, SHUT_WR); }

    // The next line without its line feed; nothing at end of input, on error
    // or when no line comes in time.
    std::optional<std::string> readLine(std::chrono::milliseconds patience = generousWait) {
        const auto giveUp = std::chrono::steady_clock::now() + patience;
        while (true) {
            if (auto end = buffer_.find('\n'); end != std::string::npos) {
                auto line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            if (!fill(giveUp))
                return std::nullopt;
        }
    }

    // Whether the server closes the connection (rather than sending more)
    // before the time is up; bytes that arrive first are collected in
    // `unexpected`.
    bool waitForEndOfInput(std::string* unexpected = nullptr,
                           std::chrono::milliseconds patience = generousWait) {
        const auto giveUp = std::chrono::steady_clock::now() + patience;
        while (fill(giveUp)) {
        }
        if (unexpected)
            *unexpected = buffer_;
        return endOfInput_;
    }

  private:
    bool fill(std::chrono::steady_clock::time_point giveUp) {
        while (true) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                giveUp - std::chrono::steady_clock::now());
            if (left.count() <= 0)
                return false;
            pollfd wait{descriptor_, POLLIN, 0};
            const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0)
                return false;
            char chunk[4096];
            const auto count = ::read(descriptor_, chunk, sizeof chunk);
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                endOfInput_ = count == 0 || errno == ECONNRESET;
                return false;
            }
            buffer_.append(chunk, static_cast<std::size_t>(count));
            return true;
        }
    }

    int descriptor_ = -1;
    std::string buffer_;
    bool endOfInput_ = false;
};

// Waits until a socket file exists at the path.
inline bool waitForSocketFile(const std::string& path) {
    const auto giveUp = std::chrono::steady_clock::now() + generousWait;
    while (!std::filesystem::is_socket(path)) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Connects to a local socket, retrying while it does not accept yet.
inline ClientSocket connectTo(const std::string& path,
                              std::chrono::milliseconds patience = generousWait) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        throw std::runtime_error("socket path too long for a client: " + path);
    std::memcpy(address.sun_path, path.data(), path.size());
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (true) {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return ClientSocket(descriptor);
        ::close(descriptor);
        if (std::chrono::steady_clock::now() >= giveUp)
            throw std::runtime_error("cannot connect to " + path);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace orvik::testing
