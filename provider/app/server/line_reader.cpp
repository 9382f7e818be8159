#include "app/server/line_reader.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>

namespace orvik::app {

namespace {

// Receives into `buffer`, repeating calls that a signal interrupted.
ssize_t receive(int descriptor, char* buffer, std::size_t size, int flags) {
    while (true) {
        const auto count = ::recv(descriptor, buffer, size, flags);
        if (count >= 0 || errno != EINTR)
            return count;
    }
}

// Whether input arrives (or the peer hangs up) before the deadline.
bool arrivesBy(int descriptor, std::chrono::steady_clock::time_point deadline) {
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{descriptor, POLLIN, 0};
        const int ready =
            ::poll(&wait, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready >= 0 || errno != EINTR)
            return ready > 0;
    }
}

} // namespace

std::optional<std::string>
readRequestLine(int descriptor, std::size_t maximumBytes,
                std::optional<std::chrono::steady_clock::time_point> deadline) {
    std::string line;
    std::array<char, 64 * 1024> chunk;
    while (true) {
        if (deadline && !arrivesBy(descriptor, *deadline))
            return std::nullopt;
        const auto peeked = receive(descriptor, chunk.data(), chunk.size(), MSG_PEEK);
        if (peeked < 0)
            return std::nullopt;
        if (peeked == 0)
            return line.empty() ? std::nullopt : std::optional<std::string>(std::move(line));
        const auto* feed = static_cast<const char*>(
            std::memchr(chunk.data(), '\n', static_cast<std::size_t>(peeked)));
        const auto wanted = feed ? static_cast<std::size_t>(feed - chunk.data()) + 1
                                 : static_cast<std::size_t>(peeked);
        // Only this connection's thread reads, so what is taken now is a
        // prefix of what was peeked; it ends in the line feed if it is whole.
        const auto taken = receive(descriptor, chunk.data(), wanted, 0);
        if (taken <= 0)
            return std::nullopt;
        const auto size = static_cast<std::size_t>(taken);
        const bool ended = chunk[size - 1] == '\n';
        const auto lineBytes = size - (ended ? 1 : 0);
        if (lineBytes > maximumBytes - line.size())
            return std::nullopt;
        line.append(chunk.data(), lineBytes);
        if (ended)
            return line;
    }
}

} // namespace orvik::app
