#include "processes.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace orvik::bench {

namespace {

namespace fs = std::filesystem;

const std::string hostBundleIdentifier = "app.orviktenzel.desktop";

std::string ownExecutable() {
    return fs::read_symlink("/proc/self/exe").string();
}

std::string temporaryFolder(const char* prefix) {
    std::string pattern = std::string("/tmp/") + prefix + "-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}

std::string randomToken() {
    std::random_device random;
    std::string token;
    for (int i = 0; i < 32; ++i)
        token.push_back("0123456789abcdef"[random() % 16]);
    return token;
}

pid_t spawn(const std::vector<std::string>& arguments, posix_spawn_file_actions_t& actions) {
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = -1;
    const int result =
        posix_spawn(&child, arguments.front().c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        throw std::runtime_error("cannot start " + arguments.front());
    return child;
}

int listeningSocket(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0 ||
        ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(descriptor, 8) != 0)
        throw std::runtime_error("cannot listen on " + path);
    return descriptor;
}

// The echo child's whole life: no allocation after the fork.
[[noreturn]] void serveEcho(int listener) {
    const int connection = ::accept(listener, nullptr, nullptr);
    static std::array<char, 1 << 16> line;
    std::size_t length = 0;
    while (connection >= 0) {
        char byte = 0;
        const auto count = ::read(connection, &byte, 1);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        if (length < line.size())
            line[length++] = byte;
        if (byte != '\n')
            continue;
        for (std::size_t done = 0; done < length;) {
            const auto written =
                ::send(connection, line.data() + done, length - done, MSG_NOSIGNAL);
            if (written <= 0)
                ::_exit(0);
            done += static_cast<std::size_t>(written);
        }
        length = 0;
    }
    ::_exit(0);
}

} // namespace

void endChild(pid_t child) {
    if (child <= 0)
        return;
    int status = 0;
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
}

ProviderProcess::ProviderProcess()
    : folder_(temporaryFolder("orvik-load")), socketPath_(folder_ + "/agent.sock"),
      token_(randomToken()) {
    const auto tokenPath = folder_ + "/token";
    std::ofstream(tokenPath) << token_ << "\n";
    const auto simulator =
        (fs::path(ownExecutable()).parent_path() / "orvik-computer-use-sim").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (folder_ + "/stderr").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_ = spawn({simulator, "--scene", ORVIK_DEMO_SCENE, "--trust",
                  std::to_string(::getpid()) + "=" + hostBundleIdentifier, "--", "--agent",
                  socketPath_, "--token-file", tokenPath},
                 actions);
}

ProviderProcess::~ProviderProcess() {
    if (!status_)
        endChild(pid_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

std::optional<int> ProviderProcess::waitForExit(std::chrono::milliseconds patience) {
    const auto giveUp = Clock::now() + patience;
    while (!status_) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_)
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        else if (Clock::now() >= giveUp)
            break;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

std::string ProviderProcess::standardError() const {
    std::ifstream file(folder_ + "/stderr");
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

ByteEchoServer::ByteEchoServer()
    : folder_(temporaryFolder("orvik-echo")), socketPath_(folder_ + "/echo.sock") {
    const int listener = listeningSocket(socketPath_);
    pid_ = ::fork();
    if (pid_ == 0)
        serveEcho(listener);
    ::close(listener);
    if (pid_ < 0)
        throw std::runtime_error("cannot start the echo server");
}

ByteEchoServer::~ByteEchoServer() {
    endChild(pid_);
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
}

} // namespace orvik::bench
