/*
 * Connects to a Unix stream socket and turns its byte stream into lines. A client owns one
 * descriptor, which the destructor closes unless it was moved out or released. Bytes read beyond
 * the first line feed stay in the buffer for the next call.
 */
#include "line_client.hpp"

#include "lowlevel/system/write_fully.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace orvik::bench {

// The source is left with -1, so its destructor does not close the descriptor now owned here.
LineClient::LineClient(LineClient&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), buffer_(std::move(other.buffer_)) {}

LineClient::~LineClient() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::optional<LineClient> LineClient::connectTo(const std::string& path,
                                                Clock::time_point deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path))
        return std::nullopt;
    // The strict size check leaves at least one zero byte of the cleared address behind the path
    // as its terminator.
    std::memcpy(address.sun_path, path.data(), path.size());
    while (true) {
        // Each attempt takes a fresh socket, because POSIX leaves a socket's state unspecified
        // after a failed connect.
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (descriptor < 0)
            return std::nullopt;
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) ==
            0)
            return LineClient(descriptor);
        ::close(descriptor);
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

bool LineClient::send(std::string_view data) const {
    return lowlevel::sendFully(descriptor_, data);
}

std::optional<std::string> LineClient::readLine(Clock::time_point deadline) {
    while (true) {
        // The buffer is searched before the clock, so a line already received is returned even
        // after the deadline.
        if (const auto end = buffer_.find('\n'); end != std::string::npos) {
            std::string line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return std::nullopt;
        pollfd wait{descriptor_, POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(std::min<long long>(left, 1000)));
        if (ready < 0 && errno != EINTR)
            return std::nullopt;
        // A timeout or a signal goes round again, where the time left is recomputed.
        if (ready <= 0)
            continue;
        char chunk[4096];
        const auto count = ::read(descriptor_, chunk, sizeof(chunk));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return std::nullopt;
        buffer_.append(chunk, static_cast<std::size_t>(count));
    }
}

} // namespace orvik::bench
