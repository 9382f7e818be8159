#pragma once

#include "core/session/peer_check.hpp"
#include "platform/workspace.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>

namespace orvik::app {

// The raw output of `/bin/ps -p PID -o FIELD` for one process: unchanged,
// final line break included. Absent when the tool cannot be started, exits
// with a failure (no such process) or prints something that is not UTF-8.
std::optional<std::string> processField(pid_t pid, const std::string& field);

// The process's parent, when it has one other than the system's launch process.
std::optional<std::int32_t> parentProcessId(pid_t pid);

// Whether the workspace knows the process as a running application whose
// bundle identifier is the host application's.
bool isTrustedOrvikApplication(platform::Workspace& workspace, pid_t pid);

// Whether a peer process is the host's sidecar script: its command line holds
// the sidecar marker and either it or its parent is the host application.
bool isAuthorizedPeerProcess(platform::Workspace& workspace, pid_t pid);

// Whether the process at the other end of a connection is the host's sidecar.
// A refusal made while no descriptor could be opened (the check runs a tool
// through pipes and reads the workspace's files) is "unavailable", never a
// refusal: the peer was not judged.
core::PeerCheck checkPeerProcess(platform::Workspace& workspace, int connection);

// The process identifier of a local socket's peer, from the kernel's peer
// credentials; absent when they cannot be read or name no process.
std::optional<pid_t> peerProcessId(int socketDescriptor);

} // namespace orvik::app
