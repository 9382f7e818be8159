#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace orvik::core {

// The identity of one accepted connection. The listener hands out 1, 2, 3, ...
// in accept order and never reuses a value.
struct AgentSessionConnectionID {
    std::uint64_t rawValue = 0;
    auto operator<=>(const AgentSessionConnectionID&) const = default;
};

} // namespace orvik::core

template <> struct std::hash<orvik::core::AgentSessionConnectionID> {
    std::size_t operator()(const orvik::core::AgentSessionConnectionID& id) const noexcept {
        return std::hash<std::uint64_t>{}(id.rawValue);
    }
};
