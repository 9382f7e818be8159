/*
 * Pins how a session's ownership moves between connections. Each test builds a fresh
 * AgentSessionOwnership, registers ids with an authentication flag, and checks which disconnect
 * reports the end of the session. The object carries state from call to call, so the order of the
 * lines in a test matters.
 */
#include "core/session/agent_session_ownership.hpp"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

using enum AgentSessionRegistration;

AgentSessionConnectionID id(std::uint64_t raw) {
    return AgentSessionConnectionID{raw};
}

TEST(SessionOwnership, FirstOwnerClaimsLaterOnesJoinAndNoneRegistersTwice) {
    AgentSessionOwnership ownership;
    EXPECT_EQ(ownership.registerConnection(id(1), true), claimed);
    EXPECT_EQ(ownership.registerConnection(id(2), true), retained);
    // Id 1 still owns the session here, so a repeat is rejected instead of retained.
    EXPECT_EQ(ownership.registerConnection(id(1), true), rejected);
}

TEST(SessionOwnership, UnauthenticatedConnectionsNeverRegister) {
    AgentSessionOwnership ownership;
    EXPECT_EQ(ownership.registerConnection(id(1), false), rejected);
    // Nothing was claimed by it: the next authenticated connection claims.
    EXPECT_EQ(ownership.registerConnection(id(2), true), claimed);
}

TEST(SessionOwnership, SessionClosesWithItsLastOwnerAndStaysClosed) {
    AgentSessionOwnership ownership;
    ownership.registerConnection(id(1), true);
    ownership.registerConnection(id(2), true);
    EXPECT_FALSE(ownership.disconnect(id(1)));
    EXPECT_TRUE(ownership.disconnect(id(2)));
    EXPECT_FALSE(ownership.disconnect(id(2)));
    // Closing is final: after the last owner has left, even an authenticated newcomer is rejected
    // rather than claiming afresh.
    EXPECT_EQ(ownership.registerConnection(id(3), true), rejected);
}

TEST(SessionOwnership, DisconnectingAStrangerChangesNothing) {
    AgentSessionOwnership ownership;
    EXPECT_FALSE(ownership.disconnect(id(7)));
    EXPECT_EQ(ownership.registerConnection(id(1), true), claimed);
    // Id 7 never registered, so its disconnect must not end the session or drop id 1, whose own
    // disconnect still returns true.
    EXPECT_FALSE(ownership.disconnect(id(7)));
    EXPECT_TRUE(ownership.disconnect(id(1)));
}

TEST(SessionOwnership, ConnectionIdsCompareAndHashByRawValue) {
    EXPECT_EQ(id(3), id(3));
    EXPECT_LT(id(2), id(3));
    EXPECT_EQ(std::hash<AgentSessionConnectionID>{}(id(9)), std::hash<std::uint64_t>{}(9));
}

} // namespace
} // namespace orvik::core
