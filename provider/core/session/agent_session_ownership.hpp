#pragma once

#include "core/session/agent_session_connection_id.hpp"
#include "core/session/agent_session_registration.hpp"

#include <unordered_set>

namespace orvik::core {

// Which connections own the agent session. The session is claimed by the
// first authenticated connection and closes for good when its last owner
// disconnects. A plain value: the caller guards it with its own lock.
class AgentSessionOwnership {
  public:
    AgentSessionRegistration registerConnection(AgentSessionConnectionID id, bool authenticated);
    // True exactly when this call closed the session. Disconnecting a
    // connection that is not an owner (again, or never) changes nothing.
    bool disconnect(AgentSessionConnectionID id);

  private:
    std::unordered_set<AgentSessionConnectionID> authenticatedConnections_;
    bool wasClaimed_ = false;
    bool sessionClosed_ = false;
};

} // namespace orvik::core
