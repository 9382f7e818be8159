#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvik::app {

// Standard Base64 (RFC 4648 alphabet, "=" padding) on one line.
std::string base64Encoded(const std::vector<std::uint8_t>& bytes);

} // namespace orvik::app
