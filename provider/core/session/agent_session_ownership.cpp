#include "core/session/agent_session_ownership.hpp"

namespace orvik::core {

AgentSessionRegistration AgentSessionOwnership::registerConnection(AgentSessionConnectionID id,
                                                                   bool authenticated) {
    if (!authenticated || sessionClosed_)
        return AgentSessionRegistration::rejected;
    if (!authenticatedConnections_.insert(id).second)
        return AgentSessionRegistration::rejected;
    if (wasClaimed_)
        return AgentSessionRegistration::retained;
    wasClaimed_ = true;
    return AgentSessionRegistration::claimed;
}

bool AgentSessionOwnership::disconnect(AgentSessionConnectionID id) {
    if (authenticatedConnections_.erase(id) == 0)
        return false;
    if (!wasClaimed_ || !authenticatedConnections_.empty())
        return false;
    sessionClosed_ = true;
    return true;
}

} // namespace orvik::core
