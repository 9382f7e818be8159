#pragma once

#include <cerrno>
#include <string_view>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace orvik::lowlevel {

// Writes every byte through `writeSome` (a write-like call taking a pointer
// and a length), repeating calls that a signal interrupted. False when a call
// fails or writes nothing.
template <typename WriteSome> bool writeFully(std::string_view data, WriteSome&& writeSome) {
    while (!data.empty()) {
        const ssize_t written = writeSome(data.data(), data.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Writes every byte to a file or pipe with write(2).
inline bool writeFully(int descriptor, std::string_view data) {
    return writeFully(data, [descriptor](const char* bytes, std::size_t size) {
        return ::write(descriptor, bytes, size);
    });
}

// Writes every byte to a connected socket. A peer that has gone away is a
// failure reported here, rather than by a signal that would end the process.
inline bool sendFully(int socket, std::string_view data) {
    return writeFully(data, [socket](const char* bytes, std::size_t size) {
        return ::send(socket, bytes, size, MSG_NOSIGNAL);
    });
}

} // namespace orvik::lowlevel
