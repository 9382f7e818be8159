#pragma once

#include "core/wire/json_value.hpp"

#include <cstdint>
#include <optional>

namespace orvik::core {

// The window a request targets by window-server identifier ("windowId") or
// by position in the ranked window list ("windowIndex"). No key: no value.
// Otherwise the value must be a number not below 0 whose truncation toward
// zero fits the target type; anything else under the key (a negative or too
// large number, a string, a boolean, null, ...) fails with ProviderError
// "invalid_argument" and "windowId is out of range" or
// "windowIndex is out of range". The sign is tested before truncating, so
// -0.5 fails while 2.5 reads as 2.
std::optional<std::uint32_t> requestedWindowId(const Params& params);
std::optional<std::int64_t> requestedWindowIndex(const Params& params);

} // namespace orvik::core
