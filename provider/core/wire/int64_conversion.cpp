#include "core/wire/int64_conversion.hpp"

#include "core/wire/bounded_integer.hpp"
#include <algorithm>
#include <cmath>
#include <string>

namespace orvik::core {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Takes the digits at the front of `text`.
std::string_view takeDigits(std::string_view& text) {
    std::size_t count = 0;
    while (count < text.size() && isDigit(text[count]))
        ++count;
    const auto digits = text.substr(0, count);
    text.remove_prefix(count);
    return digits;
}

// Any exponent beyond this either leaves a fraction or passes 2^63, whatever
// the digits (a literal has far fewer digits than this), so larger ones are
// clamped here to keep the arithmetic exact.
constexpr std::int64_t exponentClamp = 1'000'000'000'000'000;

} // namespace

std::optional<std::int64_t> truncatedInt64(double value) {
    return boundedInteger<std::int64_t>(value);
}

std::optional<std::int64_t> exactInt64(std::string_view literal) {
    const bool negative = !literal.empty() && literal.front() == '-';
    if (negative)
        literal.remove_prefix(1);
    const auto integral = takeDigits(literal);
    std::string_view fraction;
    if (!literal.empty() && literal.front() == '.') {
        literal.remove_prefix(1);
        fraction = takeDigits(literal);
    }
    std::int64_t exponent = 0;
    if (!literal.empty() && (literal.front() == 'e' || literal.front() == 'E')) {
        literal.remove_prefix(1);
        const bool negativeExponent = !literal.empty() && literal.front() == '-';
        if (!literal.empty() && (literal.front() == '-' || literal.front() == '+'))
            literal.remove_prefix(1);
        for (char c : takeDigits(literal))
            exponent = std::min(exponent * 10 + (c - '0'), exponentClamp);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (integral.empty() || !literal.empty())
        return std::nullopt; // not a number literal

    // The value is `digits` times ten to the power `scale`.
    std::string digits = std::string(integral) + std::string(fraction);
    std::int64_t scale = exponent - static_cast<std::int64_t>(fraction.size());
    const auto firstNonZero = digits.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return 0; // zero, whatever its sign or exponent
    digits.erase(0, firstNonZero);
    const auto lastNonZero = digits.find_last_not_of('0');
    scale += static_cast<std::int64_t>(digits.size() - lastNonZero - 1);
    digits.erase(lastNonZero + 1);
    if (scale < 0)
        return std::nullopt; // a fraction remains

    // At most 19 decimal digits: 2^63 = 9223372036854775808.
    constexpr std::int64_t maximumDigits = 19;
    if (static_cast<std::int64_t>(digits.size()) + scale > maximumDigits)
        return std::nullopt;
    digits.append(static_cast<std::size_t>(scale), '0');
    const std::string_view limit = negative ? "9223372036854775808" : "9223372036854775807";
    if (digits.size() == limit.size() && digits > limit)
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (char c : digits)
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
    // Two's complement negation keeps -2^63 exact.
    return static_cast<std::int64_t>(negative ? ~magnitude + 1 : magnitude);
}

} // namespace orvik::core
