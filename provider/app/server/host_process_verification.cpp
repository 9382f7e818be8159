#include "app/server/host_process_verification.hpp"

#include "core/session/host_process_identity.hpp"
#include "core/text/utf8_validation.hpp"
#include "lowlevel/system/subprocess.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvik::app {

namespace {

// Whether this process can open two more descriptors (a pipe) at all.
bool descriptorsAvailable() {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return errno != EMFILE && errno != ENFILE;
    ::close(ends[0]);
    ::close(ends[1]);
    return true;
}

} // namespace

std::optional<std::string> processField(pid_t pid, const std::string& field) {
    // Nothing reads the tool's complaints, so they go nowhere. Without
    // COLUMNS: the tool cuts its lines to that width even when writing into
    // a pipe, which would hide the end of a long command line.
    const auto result =
        lowlevel::runSubprocess({.program = "/bin/ps",
                                 .arguments = {"-p", std::to_string(pid), "-o", field},
                                 .standardOutput = lowlevel::ChildOutput::capture,
                                 .standardError = lowlevel::ChildOutput::devNull,
                                 .removedVariables = {"COLUMNS"}});
    if (!result.exitedWithSuccess() || !core::isValidUTF8(result.standardOutput))
        return std::nullopt;
    return result.standardOutput;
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

core::PeerCheck checkPeerProcess(platform::Workspace& workspace, int connection) {
    if (!descriptorsAvailable())
        return core::PeerCheck::unavailable;
    const auto pid = peerProcessId(connection);
    if (pid && isAuthorizedPeerProcess(workspace, *pid))
        return core::PeerCheck::authorized;
    // Descriptors may have run out while the check ran.
    return descriptorsAvailable() ? core::PeerCheck::refused : core::PeerCheck::unavailable;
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
