#include "core/session/agent_session_authentication.hpp"

namespace orvik::core {

bool tokensMatch(std::string_view expected, std::string_view given) {
    // Every byte of `expected` is compared; a length mismatch is folded into
    // the same accumulator instead of returning early.
    unsigned char difference = expected.size() == given.size() ? 0 : 1;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const unsigned char other = i < given.size() ? static_cast<unsigned char>(given[i]) : 0;
        difference |= static_cast<unsigned char>(static_cast<unsigned char>(expected[i]) ^ other);
    }
    return difference == 0;
}

bool isAuthenticatedAgentSession(const std::optional<std::string>& expectedToken,
                                 const std::optional<std::string>& requestToken,
                                 bool peerAuthorized) {
    if (!peerAuthorized)
        return false;
    if (!expectedToken)
        return true;
    if (!requestToken)
        return false;
    return tokensMatch(*expectedToken, *requestToken);
}

} // namespace orvik::core
