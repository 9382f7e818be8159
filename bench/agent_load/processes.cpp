/*
 * Starts the servers the benchmarks talk to, each as a child process with its socket in a
 * temporary folder. The provider is a separate program that gets its socket path and a random
 * token through the command line and a token file. The echo server is a plain fork of this process
 * that loops over accept, read and send until it is killed.
 */
#include "processes.hpp"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvik::bench {

namespace {

namespace fs = std::filesystem;

const std::string hostBundleIdentifier = "app.orviktenzel.desktop";

// The provider programs are looked up in the folder of this executable, whatever the working
// directory is.
std::string ownExecutable() {
    return fs::read_symlink("/proc/self/exe").string();
}

std::string randomToken() {
    std::random_device random;
    std::string token;
    for (int i = 0; i < 32; ++i)
        token.push_back("0123456789abcdef"[random() % 16]);
    return token;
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

// Echoes every line of one connection until its peer hangs up or goes.
void echoLines(int connection) {
    static std::array<char, 1 << 16> line;
    std::size_t length = 0;
    while (true) {
        char byte = 0;
        // One system call per byte is deliberate: it gives the baseline the same reading cost as
        // the provider.
        const auto count = ::read(connection, &byte, 1);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return;
        if (length < line.size())
            line[length++] = byte;
        if (byte != '\n')
            continue;
        // A send may take only part of the line: if 60 of 100 bytes go out, the next round sends
        // the remaining 40 from offset 60. MSG_NOSIGNAL turns a vanished peer into an error return
        // instead of a SIGPIPE that would end the child.
        for (std::size_t done = 0; done < length;) {
            const auto written =
                ::send(connection, line.data() + done, length - done, MSG_NOSIGNAL);
            if (written <= 0)
                return;
            done += static_cast<std::size_t>(written);
        }
        length = 0;
    }
}

// The echo child's whole life, one connection after another: no allocation
// after the fork.
[[noreturn]] void serveEcho(int listener) {
    while (true) {
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0 && errno == EINTR)
            continue;
        // _exit skips the exit handlers and stream buffers copied from the parent, which must not
        // run twice.
        if (connection < 0)
            ::_exit(0);
        echoLines(connection);
        ::close(connection);
    }
}

// Kills a child that is still running and collects it.
void endChild(pid_t child) {
    // A pid of -1 would make waitpid and kill address every child or process instead of one.
    if (child <= 0)
        return;
    int status = 0;
    // Zero means the child is still running; a child that has already ended is collected by this
    // very call.
    if (::waitpid(child, &status, WNOHANG) == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
}

} // namespace

ProviderProcess::ProviderProcess()
    : socketPath_(folder_.file("agent.sock")), token_(randomToken()) {
    start("orvik-computer-use-sim",
          {"--scene", ORVIK_DEMO_SCENE, "--trust",
           std::to_string(::getpid()) + "=" + hostBundleIdentifier, "--"},
          {});
}

ProviderProcess::ProviderProcess(const std::map<std::string, std::string>& session)
    : socketPath_(folder_.file("agent.sock")), token_(randomToken()) {
    testing::ChildOptions options;
    options.environment.insert(session.begin(), session.end());
    start("orvik-computer-use-linux", {"--"}, options);
}

void ProviderProcess::start(const std::string& program, std::vector<std::string> arguments,
                            const testing::ChildOptions& options) {
    const auto tokenPath = folder_.file("token");
    // The temporary stream closes at the end of this statement, so the token is on file before the
    // child starts.
    std::ofstream(tokenPath) << token_ << "\n";
    arguments.insert(arguments.end(), {"--agent", socketPath_, "--token-file", tokenPath});
    child_.emplace((fs::path(ownExecutable()).parent_path() / program).string(), arguments,
                   options);
}

ByteEchoServer::ByteEchoServer() : socketPath_(folder_.file("echo.sock")) {
    // Listening starts before the fork, so clients can connect as soon as the constructor returns,
    // even if the child has not reached accept yet.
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
}

} // namespace orvik::bench
