#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orvik::core {

// Whether a request's token is the expected one, byte for byte. The time taken
// depends only on the lengths, never on where the texts differ, so that the
// answer cannot be guessed byte by byte from response times.
bool tokensMatch(std::string_view expected, std::string_view given);

// Whether a request may own the agent session: the peer must be authorized
// and, when a token is expected, the request must carry exactly that token.
bool isAuthenticatedAgentSession(const std::optional<std::string>& expectedToken,
                                 const std::optional<std::string>& requestToken,
                                 bool peerAuthorized);

} // namespace orvik::core
