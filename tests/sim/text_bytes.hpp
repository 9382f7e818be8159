#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orvik::sim::testing {

// The bytes of a text, as pasteboard data and journal entries carry them.
inline std::vector<std::uint8_t> bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

} // namespace orvik::sim::testing
