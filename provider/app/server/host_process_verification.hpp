#pragma once

#include "core/session/peer_check.hpp"
#include "platform/process_table.hpp"
#include "platform/workspace.hpp"

#include <optional>
#include <sys/types.h>

namespace orvik::app {

// Whether a peer process is the host's sidecar script: its command line (valid
// UTF-8) holds the sidecar marker and either it or its parent is the host
// application. The process table answers first, since it is cheap and refuses
// most strangers; the workspace is asked once, about both processes, only
// for a process that carries the marker. A process that has gone is refused.
bool isAuthorizedPeerProcess(platform::ProcessTable& processes, platform::Workspace& workspace,
                             pid_t pid);

// Whether the process at the other end of a connection is the host's sidecar.
// A refusal made while no descriptor could be opened (the check reads the
// process table's files and the workspace's) is "unavailable", never a
// refusal: the peer was not judged.
core::PeerCheck checkPeerProcess(platform::ProcessTable& processes, platform::Workspace& workspace,
                                 int connection);

// The process identifier of a local socket's peer, from the kernel's peer
// credentials; absent when they cannot be read or name no process.
std::optional<pid_t> peerProcessId(int socketDescriptor);

} // namespace orvik::app
