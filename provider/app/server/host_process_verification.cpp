#include "app/server/host_process_verification.hpp"

#include "core/session/host_process_identity.hpp"
#include "core/text/utf8_validation.hpp"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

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

bool isAuthorizedPeerProcess(platform::ProcessTable& processes, platform::Workspace& workspace,
                             pid_t pid) {
    const auto commandLine = processes.commandLine(pid);
    if (!commandLine || !core::isValidUTF8(*commandLine) ||
        !core::isSidecarCommandLine(*commandLine))
        return false;
    const auto parent = processes.parentProcessId(pid);
    if (!parent)
        return false;
    std::vector<pid_t> candidates{pid};
    if (core::isPossibleHostParent(*parent))
        candidates.push_back(*parent);
    const auto applications = workspace.runningApplicationsOf(candidates);
    return std::any_of(applications.begin(), applications.end(), [](const auto& application) {
        return application && application->bundleIdentifier &&
               core::isTrustedHostBundleIdentifier(*application->bundleIdentifier);
    });
}

core::PeerCheck checkPeerProcess(platform::ProcessTable& processes, platform::Workspace& workspace,
                                 int connection) {
    if (!descriptorsAvailable())
        return core::PeerCheck::unavailable;
    const auto pid = peerProcessId(connection);
    if (pid && isAuthorizedPeerProcess(processes, workspace, *pid))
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
