/*
 * Parses decimal text into an exact 64-bit integer or a double, and formats a double as text. Both
 * parsers use decimalParts to check the syntax, because std::from_chars accepts words such as
 * "inf" and refuses a leading plus sign. The integer path works on the digit string and never goes
 * through a double, which would lose digits above 2^53. The double path uses the parts again to
 * tell overflow from underflow.
 */
#include "core/actions/decimal_number_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace orvik::core {

namespace {

// The largest signed 64-bit value, 9223372036854775807, has 19 digits. This only bounds the
// length; signedDigits makes the exact range check.
constexpr std::size_t maxIntegerDigits = 19;

bool allDigits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view withoutSign(std::string_view text, bool& negative) {
    negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    return text;
}

// Digits, with a sign, that fit a signed 64-bit integer.
std::optional<std::int64_t> signedDigits(bool negative, std::string_view digits) {
    // The minus sign is parsed along with the digits, since -9223372036854775808 has no positive
    // counterpart to negate. A plus sign is not put back, as std::from_chars refuses it.
    std::string text = negative ? "-" : "";
    text += digits;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A decimal number split into its parts: the digits before and after the
// point and the exponent's text (sign included), each validated.
struct DecimalParts {
    // The views point into the parsed text and must not outlive it. "-.5e+3" gives negative, an
    // empty integerPart, "5" and "+3".
    bool negative = false;
    std::string_view integerPart;
    std::string_view fractionPart;
    std::optional<std::string_view> exponent;
};

std::optional<DecimalParts> decimalParts(std::string_view text) {
    DecimalParts parts;
    text = withoutSign(text, parts.negative);
    std::string_view mantissa = text;
    // The split is at the first e and the first point, so a second one lands among the digits and
    // is refused by allDigits.
    if (const auto e = text.find_first_of("eE"); e != std::string_view::npos) {
        mantissa = text.substr(0, e);
        std::string_view exponent = text.substr(e + 1);
        const std::string_view digits =
            !exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')
                ? exponent.substr(1)
                : exponent;
        if (digits.empty() || !allDigits(digits)) {
            return std::nullopt;
        }
        parts.exponent = exponent;
    }
    const auto point = mantissa.find('.');
    parts.integerPart = mantissa.substr(0, point);
    if (point != std::string_view::npos) {
        parts.fractionPart = mantissa.substr(point + 1);
    }
    if (!allDigits(parts.integerPart) || !allDigits(parts.fractionPart) ||
        (parts.integerPart.empty() && parts.fractionPart.empty())) {
        return std::nullopt;
    }
    return parts;
}

std::optional<std::int64_t> exponentValue(std::string_view exponent) {
    if (!exponent.empty() && exponent.front() == '+') {
        exponent.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [end, error] =
        std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
    if (error != std::errc{} || end != exponent.data() + exponent.size()) {
        return std::nullopt;
    }
    return value;
}

// The exponent's value, saturated: only its direction matters to the caller.
double saturatedExponent(std::string_view exponent) {
    const bool negative = exponent.front() == '-';
    if (exponent.front() == '+' || negative) {
        exponent.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
    // std::from_chars leaves value at 0 on overflow, so infinity is put in to keep the exponent's
    // direction.
    if (error == std::errc::result_out_of_range) {
        value = HUGE_VAL;
    }
    return negative ? -value : value;
}

// Whether a decimal number too far from 1 for a double is large rather than
// tiny: its decimal magnitude, counted from its first significant digit, is
// positive.
bool beyondDoubleIsLarge(const DecimalParts& parts) {
    // "1e400" has one integer digit, so 1 + 400 = 401 means large; "0.001e-400" has two zeros
    // after the point, so -2 - 400 = -402 means tiny. The position is cast before the minus
    // because negating an unsigned number would wrap.
    const auto significant = parts.integerPart.find_first_not_of('0');
    double magnitude = significant != std::string_view::npos
                           ? static_cast<double>(parts.integerPart.size() - significant)
                           : -static_cast<double>(parts.fractionPart.find_first_not_of('0'));
    if (parts.exponent) {
        magnitude += saturatedExponent(*parts.exponent);
    }
    return magnitude > 0;
}

} // namespace

std::optional<std::int64_t> parseIntegerText(std::string_view text) {
    bool negative = false;
    const std::string_view magnitude = withoutSign(text, negative);
    if (!magnitude.empty() && allDigits(magnitude)) {
        if (const auto plain = signedDigits(negative, magnitude)) {
            return plain;
        }
    }
    const auto parts = decimalParts(text);
    if (!parts) {
        return std::nullopt;
    }
    std::string digits(parts->integerPart);
    digits += parts->fractionPart;
    // From here the value is digits times 10 to the power (exponent - fraction digits). For all
    // zeros the search gives npos, erase empties the string, and the result is 0 whatever the
    // exponent.
    digits.erase(0, digits.find_first_not_of('0'));
    if (digits.empty()) {
        return 0;
    }
    const std::optional<std::int64_t> exponent =
        parts->exponent ? exponentValue(*parts->exponent) : std::int64_t{0};
    if (!exponent) {
        return std::nullopt;
    }
    const auto fractionDigits = static_cast<std::int64_t>(parts->fractionPart.size());
    const auto significantDigits = static_cast<std::int64_t>(digits.size());
    // "12e2" appends two zeros to give 1200; in "1.5e1" the exponent equals the fraction length,
    // so "15" stands as it is.
    if (*exponent >= fractionDigits) {
        // Both counts are checked before a single zero is appended.
        const std::int64_t zeros = *exponent - fractionDigits;
        if (significantDigits > static_cast<std::int64_t>(maxIntegerDigits) ||
            zeros > static_cast<std::int64_t>(maxIntegerDigits) - significantDigits) {
            return std::nullopt;
        }
        digits.append(static_cast<std::size_t>(zeros), '0');
    } else {
        // The last (fraction digits - exponent) digits must be zeros. Compared
        // without subtracting the exponent, which may be hugely negative: that
        // many digits would include the first, which is not a zero.
        if (*exponent <= fractionDigits - significantDigits) {
            return std::nullopt;
        }
        // "100e-2" drops two digits and leaves "1". The test above makes dropped smaller than the
        // digit count, so the subtraction below cannot wrap.
        const auto dropped = static_cast<std::size_t>(fractionDigits - *exponent);
        if (digits.find_first_not_of('0', digits.size() - dropped) != std::string::npos) {
            return std::nullopt;
        }
        digits.erase(digits.size() - dropped);
    }
    return signedDigits(parts->negative, digits);
}

std::optional<double> parseDecimalDouble(std::string_view text) {
    const auto parts = decimalParts(text);
    if (!parts) {
        return std::nullopt;
    }
    if (text.front() == '+') {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // This error covers values too large and too small alike, and value is not set, so the parts
    // decide: "1e400" is refused and "-1e-400" gives -0.0.
    if (error == std::errc::result_out_of_range) {
        if (beyondDoubleIsLarge(*parts)) {
            return std::nullopt;
        }
        return parts->negative ? -0.0 : 0.0;
    }
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string doublePreviewText(double value) {
    std::array<char, 64> buffer{};
    const double magnitude = std::abs(value);
    // Zero is listed apart because it would fail the lower bound of 1e-4.
    const bool plain = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 0x1p53);
    const auto [end, error] =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    std::string text(buffer.data(), error == std::errc{} ? end : buffer.data());
    // The fixed form of 2 is "2"; the added ".0" keeps a double's preview distinct from an
    // integer's.
    if (plain && text.find('.') == std::string::npos) {
        text += ".0";
    }
    return text;
}

} // namespace orvik::core
