#include "core/wire/provider_error.hpp"

#include <utility>

namespace orvik::core {

namespace {

std::string codedForm(const std::string& code, const std::string& message) {
    return "coded(\"" + code + "\", \"" + message + "\")";
}

} // namespace

ProviderError::ProviderError(std::string code, std::string message)
    : std::runtime_error(codedForm(code, message)), code_(std::move(code)),
      message_(std::move(message)) {}

ProviderError ProviderError::coded(std::string code, std::string message) {
    return ProviderError(std::move(code), std::move(message));
}

} // namespace orvik::core
