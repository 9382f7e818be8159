#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik::app {

inline constexpr std::string_view providerName = "orvik-computer-use-macos";
inline constexpr std::string_view providerVersion = "1.0.0";
inline constexpr std::int64_t providerProtocolVersion = 1;

// What this provider supports; constant for the life of the process.
nlohmann::json handshakeResult();

} // namespace orvik::app
