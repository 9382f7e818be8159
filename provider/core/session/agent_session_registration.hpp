#pragma once

namespace orvik::core {

// What registering a connection with the session ownership did.
enum class AgentSessionRegistration {
    rejected, // not authenticated, already registered, or the session has closed
    claimed,  // the first owner of the session
    retained, // joined a session that was already claimed
};

} // namespace orvik::core
