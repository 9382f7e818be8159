#include "core/params/required.hpp"

#include "core/wire/int64_conversion.hpp"
#include "core/wire/provider_error.hpp"

#include <cmath>

namespace orvik::core {

namespace {

// The value under `key` when it holds a T, otherwise nullptr.
template <typename T> const T* lookup(const Params& params, std::string_view key) {
    const auto found = params.find(std::string(key));
    return found == params.end() ? nullptr : found->second.get<T>();
}

ProviderError missing(std::string_view key) {
    return ProviderError::coded(ErrorCode::invalidArgument, "missing " + std::string(key));
}

std::int64_t truncatedOrOutOfRange(double value, std::string_view key) {
    const auto truncated = truncatedInt64(value);
    if (!truncated) {
        throw ProviderError::coded(ErrorCode::invalidArgument,
                                   std::string(key) + " is out of range");
    }
    return *truncated;
}

} // namespace

std::string requiredString(const Params& params, std::string_view key) {
    const auto* value = lookup<std::string>(params, key);
    if (value == nullptr || value->empty()) {
        throw missing(key);
    }
    return *value;
}

double requiredNumber(const Params& params, std::string_view key) {
    const auto* value = lookup<double>(params, key);
    if (value == nullptr || !std::isfinite(*value)) {
        throw missing(key);
    }
    return *value;
}

std::int64_t requiredInteger(const Params& params, std::string_view key) {
    return truncatedOrOutOfRange(requiredNumber(params, key), key);
}

std::optional<std::int64_t> optionalInteger(const Params& params, std::string_view key) {
    const auto* value = lookup<double>(params, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    return truncatedOrOutOfRange(*value, key);
}

namespace {

template <typename T> std::optional<T> optionalOf(const Params& params, std::string_view key) {
    if (const auto* value = lookup<T>(params, key)) {
        return *value;
    }
    return std::nullopt;
}

} // namespace

std::optional<bool> optionalBoolean(const Params& params, std::string_view key) {
    return optionalOf<bool>(params, key);
}

std::optional<std::string> optionalString(const Params& params, std::string_view key) {
    return optionalOf<std::string>(params, key);
}

std::optional<double> optionalNumber(const Params& params, std::string_view key) {
    return optionalOf<double>(params, key);
}

} // namespace orvik::core
