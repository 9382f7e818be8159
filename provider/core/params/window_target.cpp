#include "core/params/window_target.hpp"

#include "core/wire/int64_conversion.hpp"
#include "core/wire/provider_error.hpp"

#include <limits>
#include <string>

namespace orvik::core {

namespace {

// The number under `key`, absent when there is no such key; throws
// "<key> is out of range" when the value is not a number not below 0, or
// does not fit once truncated to [0, max].
std::optional<std::int64_t> nonNegativeInteger(const Params& params, const std::string& key,
                                               std::int64_t max) {
    const auto found = params.find(key);
    if (found == params.end()) {
        return std::nullopt;
    }
    const double* number = found->second.get<double>();
    if (number != nullptr && *number >= 0) {
        const auto truncated = truncatedInt64(*number);
        if (truncated && *truncated <= max) {
            return truncated;
        }
    }
    throw ProviderError::coded(ErrorCode::invalidArgument, key + " is out of range");
}

} // namespace

std::optional<std::uint32_t> requestedWindowId(const Params& params) {
    const auto id =
        nonNegativeInteger(params, "windowId", std::numeric_limits<std::uint32_t>::max());
    if (!id) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*id);
}

std::optional<std::int64_t> requestedWindowIndex(const Params& params) {
    return nonNegativeInteger(params, "windowIndex", std::numeric_limits<std::int64_t>::max());
}

} // namespace orvik::core
