#include "core/wire/provider_error.hpp"

#include <utility>

namespace orvik::core {

namespace {

std::string codedForm(ErrorCode code, const std::string& message) {
    return "coded(\"" + std::string(wireText(code)) + "\", \"" + message + "\")";
}

} // namespace

ProviderError::ProviderError(ErrorCode code, std::string message)
    : std::runtime_error(codedForm(code, message)), code_(code), message_(std::move(message)) {}

ProviderError ProviderError::coded(ErrorCode code, std::string message) {
    return ProviderError(code, std::move(message));
}

} // namespace orvik::core
