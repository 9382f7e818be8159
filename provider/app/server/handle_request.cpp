#include "app/server/handle_request.hpp"

#include "core/session/agent_session_authentication.hpp"
#include "core/wire/provider_error.hpp"
#include "core/wire/response.hpp"

#include <exception>
#include <nlohmann/json.hpp>

namespace orvik::app {

RequestOutcome handleRequest(const MethodHandler& provider, std::mutex& providerLock,
                             const core::Request& request, const std::string& expectedToken,
                             core::PeerCheck peer) {
    if (!request.token || !core::tokensMatch(expectedToken, *request.token))
        return {core::errorResponse(request.id, core::ErrorCode::permissionDenied,
                                    "invalid computer-use agent token")};
    if (peer == core::PeerCheck::refused)
        return {core::errorResponse(request.id, core::ErrorCode::permissionDenied,
                                    "computer-use agent peer is not authorized")};
    if (peer == core::PeerCheck::unavailable)
        return {core::errorResponse(
            request.id, core::ErrorCode::permissionDenied,
            "computer-use agent peer could not be checked: the provider is out of file "
            "descriptors or processes; retry")};
    if (request.method == "terminate")
        return {core::successResponse(request.id, {{"ok", true}}), true};
    nlohmann::json result;
    try {
        std::lock_guard lock(providerLock);
        result = provider(request.method, request.params.value_or(core::Params{}));
    } catch (const core::ProviderError& error) {
        return {core::errorResponse(request.id, error.code(), error.message())};
    } catch (const std::exception& error) {
        return {core::errorResponse(request.id, core::ErrorCode::accessibilityError, error.what())};
    } catch (...) {
        return {core::errorResponse(request.id, core::ErrorCode::accessibilityError,
                                    "unknown failure")};
    }
    return {core::successResponse(request.id, std::move(result))};
}

} // namespace orvik::app
