#pragma once

#include "support/socket_client.hpp"

#include <stdexcept>
#include <sys/socket.h>

namespace orvik::testing {

// Two connected local stream sockets that close themselves: `connection` is
// the end the code under test reads, writes or watches, `peer` the other side.
struct SocketPair {
    SocketPair() {
        int ends[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
            throw std::runtime_error("socketpair failed");
        connection = ClientSocket(ends[0]);
        peer = ClientSocket(ends[1]);
    }

    ClientSocket connection;
    ClientSocket peer;
};

} // namespace orvik::testing
