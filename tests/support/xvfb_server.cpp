#include "support/xvfb_server.hpp"

#include "support/child_process.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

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
    if (pipe(displayPipe.data()) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    fcntl(displayPipe[0], F_SETFD, FD_CLOEXEC);

    std::string displayFd = std::to_string(displayPipe[1]);
    std::array<std::string, 6> args{"Xvfb",      "-displayfd", displayFd,
                                    "-nolisten", "tcp",        "-noreset"};
    std::array<char*, args.size() + 1> argv{};
    for (std::size_t i = 0; i < args.size(); ++i) {
        argv[i] = args[i].data();
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawnError = posix_spawnp(&pid_, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(displayPipe[1]);
    if (spawnError != 0) {
        close(displayPipe[0]);
        throw std::runtime_error(
            std::string("cannot start Xvfb (is the xvfb package installed?): ") +
            std::strerror(spawnError));
    }
    try {
        display_ = ":" + readDisplayNumber(displayPipe[0]);
    } catch (...) {
        close(displayPipe[0]);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
        throw;
    }
    close(displayPipe[0]);
}

XvfbServer::~XvfbServer() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

void XvfbServer::setLayout(const std::string& layout, const std::string& variant) const {
    const auto result = runToEnd("/usr/bin/setxkbmap",
                                 {"-display", display_, "-layout", layout, "-variant", variant});
    if (result.status != 0) {
        throw std::runtime_error("setxkbmap " + layout + " failed: " + result.err);
    }
}

} // namespace orvik::testing
