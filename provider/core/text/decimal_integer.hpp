#pragma once

#include <charconv>
#include <concepts>
#include <optional>
#include <string_view>

namespace orvik::core {

// The whole text read as a base-10 integer of type T: an optional "+" or "-",
// then one or more ASCII digits and nothing else (no spaces). Absent for any
// other text and for a value that T cannot hold.
template <std::integral T> std::optional<T> parseDecimalInteger(std::string_view text) {
    // std::from_chars takes a minus sign but not a plus sign.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return std::nullopt;
    }
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || stop != end)
        return std::nullopt;
    return value;
}

} // namespace orvik::core
