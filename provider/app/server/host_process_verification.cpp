#include "app/server/host_process_verification.hpp"

#include "core/session/host_process_identity.hpp"
#include "core/text/utf8_validation.hpp"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <string_view>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvik::app {

namespace {

// Reads a descriptor to its end; a read error ends the reading early.
std::string readToEnd(int descriptor) {
    std::string output;
    std::array<char, 4096> buffer;
    while (true) {
        const auto count = ::read(descriptor, buffer.data(), buffer.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return output;
        output.append(buffer.data(), static_cast<std::size_t>(count));
    }
}

// This process's environment without COLUMNS: the status tool cuts its
// lines to that width even when writing into a pipe, which would hide the
// end of a long command line.
std::vector<char*> environmentForTheStatusTool() {
    std::vector<char*> environment;
    for (char** entry = environ; entry && *entry; ++entry)
        if (!std::string_view(*entry).starts_with("COLUMNS="))
            environment.push_back(*entry);
    environment.push_back(nullptr);
    return environment;
}

} // namespace

std::optional<std::string> processField(pid_t pid, const std::string& field) {
    int output[2];
    // Close-on-exec, so that children spawned at the same time by other
    // connection threads do not hold the write end open.
    if (pipe2(output, O_CLOEXEC) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    // Nothing reads the tool's complaints, so they go nowhere rather than
    // into a pipe that could fill up.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string pidText = std::to_string(pid);
    std::array<char*, 6> argv = {const_cast<char*>("/bin/ps"),       const_cast<char*>("-p"),
                                 const_cast<char*>(pidText.c_str()), const_cast<char*>("-o"),
                                 const_cast<char*>(field.c_str()),   nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/bin/ps", &actions, nullptr, argv.data(),
                                    environmentForTheStatusTool().data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        return std::nullopt;
    }
    auto text = readToEnd(output[0]);
    ::close(output[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !core::isValidUTF8(text))
        return std::nullopt;
    return text;
}

std::optional<std::int32_t> parentProcessId(pid_t pid) {
    auto output = processField(pid, "ppid=");
    if (!output)
        return std::nullopt;
    return core::parseParentProcessId(*output);
}

bool isTrustedOrvikApplication(platform::Workspace& workspace, pid_t pid) {
    auto application = workspace.runningApplication(pid);
    if (!application || !application->bundleIdentifier)
        return false;
    return core::isTrustedHostBundleIdentifier(*application->bundleIdentifier);
}

bool isAuthorizedPeerProcess(platform::Workspace& workspace, pid_t pid) {
    auto commandLine = processField(pid, "command=");
    if (!commandLine || !core::isSidecarCommandLine(*commandLine))
        return false;
    if (isTrustedOrvikApplication(workspace, pid))
        return true;
    auto parent = parentProcessId(pid);
    return parent && isTrustedOrvikApplication(workspace, *parent);
}

std::optional<pid_t> peerProcessId(int socketDescriptor) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (getsockopt(socketDescriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials || credentials.pid <= 0)
        return std::nullopt;
    return credentials.pid;
}

} // namespace orvik::app
