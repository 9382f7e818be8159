#pragma once

#include "support/child_process.hpp"
#include "support/socket_client.hpp"

#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace orvik::testing {

// A helper process that plays the host's sidecar script for the provider's
// host check: its command line carries the sidecar marker (unless asked not
// to) and its parent is this test process, which a test lists as the host
// application. It connects any number of sockets to the provider and hands
// them to the test over a socket pair, so the test drives connections that
// the kernel credits to the helper. The helper stays alive until it is
// dropped, because the provider checks a peer while it is connected.
class SidecarHelper {
  public:
    enum class CommandLine { withSidecarMarker, withoutSidecarMarker };

    explicit SidecarHelper(CommandLine commandLine = CommandLine::withSidecarMarker) {
        int channel[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, channel) != 0)
            throw std::runtime_error("socketpair failed");
        int input[2];
        if (::pipe2(input, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe failed");
        // Keep the child's ends away from the numbers they are duplicated to.
        const int childChannel = ::fcntl(channel[1], F_DUPFD_CLOEXEC, 10);
        const int childInput = ::fcntl(input[0], F_DUPFD_CLOEXEC, 10);
        ::close(channel[1]);
        ::close(input[0]);
        channel_ = channel[0];
        input_ = input[1];

        // Connecting is retried for a while: the provider may still be starting.
        static constexpr const char* script = R"(import socket, sys, time
def connect(path):
    give_up = time.monotonic() + 20
    while True:
        s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        try:
            s.connect(path)
            return s
        except OSError:
            s.close()
            if time.monotonic() > give_up:
                raise
            time.sleep(0.01)
channel = socket.socket(fileno=3)
channel.send(b"r")
for line in sys.stdin:
    path, count = line.split()
    sockets = [connect(path) for _ in range(int(count))]
    socket.send_fds(channel, [b"c"], [s.fileno() for s in sockets])
    for s in sockets:
        s.close()
)";
        const std::string marker = commandLine == CommandLine::withSidecarMarker
                                       ? "/tmp/orvik-host/out/main/computer-sidecar.js"
                                       : "/tmp/orvik-host/out/main/other-script.js";
        try {
            child_.emplace(
                "python3", std::vector<std::string>{"-c", script, marker},
                ChildOptions{.descriptors = {{childInput, STDIN_FILENO}, {childChannel, 3}}});
        } catch (...) {
            ::close(childChannel);
            ::close(childInput);
            throw;
        }
        ::close(childChannel);
        ::close(childInput);
        // The spawn returns once the program is being replaced, but its
        // command line is readable only a moment later: wait until the
        // script runs, so that every check sees the final command line.
        try {
            expectByte('r', "the sidecar helper did not start");
        } catch (...) {
            ::close(input_);
            ::close(channel_);
            throw;
        }
    }

    ~SidecarHelper() {
        // The helper ends when its input does.
        ::close(input_);
        ::close(channel_);
        child_->waitForExit();
    }
    SidecarHelper(const SidecarHelper&) = delete;
    SidecarHelper& operator=(const SidecarHelper&) = delete;

    pid_t pid() const { return child_->pid(); }

    // Connections to the socket at `path`, opened by the helper.
    std::vector<ClientSocket> connect(const std::string& path, int count = 1) {
        const std::string request = path + " " + std::to_string(count) + "\n";
        if (::write(input_, request.data(), request.size()) != static_cast<ssize_t>(request.size()))
            throw std::runtime_error("the sidecar helper has gone");
        waitForChannel("the sidecar helper did not connect");
        char data = 0;
        iovec vector{&data, 1};
        std::vector<char> control(CMSG_SPACE(sizeof(int) * static_cast<std::size_t>(count)) + 64);
        msghdr message{};
        message.msg_iov = &vector;
        message.msg_iovlen = 1;
        message.msg_control = control.data();
        message.msg_controllen = control.size();
        if (::recvmsg(channel_, &message, MSG_CMSG_CLOEXEC) != 1)
            throw std::runtime_error("the sidecar helper sent nothing");
        std::vector<ClientSocket> sockets;
        for (cmsghdr* header = CMSG_FIRSTHDR(&message); header;
             header = CMSG_NXTHDR(&message, header)) {
            if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS)
                continue;
            const auto fds = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
            for (std::size_t i = 0; i < fds; ++i) {
                int descriptor = -1;
                std::memcpy(&descriptor, CMSG_DATA(header) + i * sizeof(int), sizeof(int));
                sockets.emplace_back(descriptor);
            }
        }
        if (sockets.size() != static_cast<std::size_t>(count))
            throw std::runtime_error("the sidecar helper handed over too few connections");
        return sockets;
    }

  private:
    void waitForChannel(const char* failure) const {
        pollfd wait{channel_, POLLIN, 0};
        if (::poll(&wait, 1, static_cast<int>(std::chrono::milliseconds(generousWait).count())) !=
            1)
            throw std::runtime_error(failure);
    }

    void expectByte(char expected, const char* failure) const {
        waitForChannel(failure);
        char data = 0;
        if (::read(channel_, &data, 1) != 1 || data != expected)
            throw std::runtime_error(failure);
    }

    std::optional<ChildProcess> child_;
    int channel_ = -1;
    int input_ = -1;
};

} // namespace orvik::testing
