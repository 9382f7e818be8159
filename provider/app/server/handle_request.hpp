#pragma once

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

// Turns one decoded request into its response envelope. Every request must
// carry the token, and its peer must be authorized (token checked first).
// "terminate" is answered here without the provider lock, after asking for
// termination through `requestTermination`; every other method runs under
// `providerLock`. Failures become error envelopes: a ProviderError with its
// code and message, anything else as "accessibility_error".
nlohmann::json handleRequest(const MethodHandler& provider, std::mutex& providerLock,
                             const core::Request& request, const std::string& expectedToken,
                             bool authorizedPeer, const std::function<void()>& requestTermination);

} // namespace orvik::app
