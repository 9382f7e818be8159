#include "core/params/required.hpp"

#include "core/wire/int64_conversion.hpp"

#include <cmath>

namespace orvik::core {

namespace {

// The value under `key` when it holds a T, otherwise nullptr.
template <typename T> const T* lookup(const Params& params, std::string_view key) {
    const auto found = params.find(std::string(key));
    return found == params.end() ? nullptr : found->second.get<T>();
}

ActionArgumentValidationError missing(std::string_view key) {
    return {"missing " + std::string(key)};
}

Validated<std::int64_t> truncatedOrOutOfRange(double value, std::string_view key) {
    if (const auto truncated = truncatedInt64(value)) {
        return *truncated;
    }
    return ActionArgumentValidationError{std::string(key) + " is out of range"};
}

template <typename T> std::optional<T> optionalOf(const Params& params, std::string_view key) {
    if (const auto* value = lookup<T>(params, key)) {
        return *value;
    }
    return std::nullopt;
}

} // namespace

Validated<std::string> requiredString(const Params& params, std::string_view key) {
    const auto* value = lookup<std::string>(params, key);
    if (value == nullptr || value->empty()) {
        return missing(key);
    }
    return *value;
}

Validated<double> requiredNumber(const Params& params, std::string_view key) {
    const auto* value = lookup<double>(params, key);
    if (value == nullptr || !std::isfinite(*value)) {
        return missing(key);
    }
    return *value;
}

Validated<std::int64_t> requiredInteger(const Params& params, std::string_view key) {
    const auto number = requiredNumber(params, key);
    if (const auto* refused = number.error()) {
        return *refused;
    }
    return truncatedOrOutOfRange(*number.value(), key);
}

Validated<std::optional<std::int64_t>> optionalInteger(const Params& params, std::string_view key) {
    const auto* value = lookup<double>(params, key);
    if (value == nullptr) {
        return std::optional<std::int64_t>();
    }
    const auto integer = truncatedOrOutOfRange(*value, key);
    if (const auto* refused = integer.error()) {
        return *refused;
    }
    return std::optional(*integer.value());
}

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
