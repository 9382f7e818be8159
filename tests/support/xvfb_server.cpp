#include "support/xvfb_server.hpp"

#include "support/child_process.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace orvik::testing {

namespace {

constexpr int startTimeoutMilliseconds = 20000;

// Reads the display number Xvfb writes to its -displayfd pipe once it is ready.
std::string readDisplayNumber(int fd) {
    std::string number;
    while (number.empty() || number.back() != '\n') {
        pollfd entry{fd, POLLIN, 0};
        if (poll(&entry, 1, startTimeoutMilliseconds) <= 0) {
            throw std::runtime_error("Xvfb did not report a display in time");
        }
        char c = 0;
        const ssize_t n = read(fd, &c, 1);
        if (n <= 0) {
            throw std::runtime_error("Xvfb ended before reporting a display");
        }
        number.push_back(c);
    }
    number.pop_back();
    return number;
}

} // namespace

XvfbServer::XvfbServer() {
    std::array<int, 2> displayPipe{};
    if (pipe2(displayPipe.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    // The writing end reaches Xvfb as descriptor 3 (the duplicate drops close-on-exec).
    constexpr int childDisplayFd = 3;
    try {
        server_.emplace(
            "Xvfb",
            std::vector<std::string>{"-displayfd", std::to_string(childDisplayFd), "-nolisten",
                                     "tcp", "-noreset"},
            ChildOptions{.discardOutput = true, .descriptors = {{displayPipe[1], childDisplayFd}}});
    } catch (const std::exception& error) {
        close(displayPipe[0]);
        close(displayPipe[1]);
        throw std::runtime_error(std::string(error.what()) + " (is the xvfb package installed?)");
    }
    close(displayPipe[1]);
    try {
        display_ = ":" + readDisplayNumber(displayPipe[0]);
    } catch (...) {
        close(displayPipe[0]);
        throw; // the server is killed as it goes
    }
    close(displayPipe[0]);
}

XvfbServer::~XvfbServer() {
    // Ended gently, so that it removes its lock file and socket.
    kill(server_->pid(), SIGTERM);
    server_->waitForExit();
}

void XvfbServer::setLayout(const std::string& layout, const std::string& variant) const {
    const auto result = runToEnd("/usr/bin/setxkbmap",
                                 {"-display", display_, "-layout", layout, "-variant", variant});
    if (result.status != 0) {
        throw std::runtime_error("setxkbmap " + layout + " failed: " + result.err);
    }
}

} // namespace orvik::testing
