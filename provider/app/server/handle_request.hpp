#pragma once

#include "core/session/peer_check.hpp"
#include "core/wire/json_value.hpp"
#include "core/wire/request.hpp"

#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace orvik::app {

// Runs one method of the provider and answers its result object; throws
// ProviderError (or anything else) on failure. The runtime binds it to
// Provider::handle; tests may stand in for the provider.
using MethodHandler =
    std::function<nlohmann::json(const std::string& method, const core::Params& params)>;

// The answer to one request, and whether the process is to end once that
// answer has been written.
struct RequestOutcome {
    nlohmann::json response;
    bool requestsTermination = false;
};

// Turns one decoded request into its response envelope. Every request must
// carry the token, and its peer must be authorized (token checked first); a
// peer that could not be checked is told so, not that it is refused.
// "terminate" is answered here without the provider lock; the caller asks for
// termination only after writing the answer, so that the answer always
// reaches the client before the process can end. Every other method runs
// under `providerLock`. Failures become error envelopes: a ProviderError with
// its code and message, anything else as "accessibility_error".
RequestOutcome handleRequest(const MethodHandler& provider, std::mutex& providerLock,
                             const core::Request& request, const std::string& expectedToken,
                             core::PeerCheck peer);

} // namespace orvik::app
