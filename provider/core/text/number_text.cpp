#include "core/text/number_text.hpp"

#include <array>
#include <charconv>

namespace orvik::core {

std::string shortestNumberText(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

} // namespace orvik::core
