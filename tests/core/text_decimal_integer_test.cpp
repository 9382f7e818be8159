/*
 * Checks parseDecimalInteger against a table of texts: at most one sign followed by ASCII digits
 * gives a number, and the other texts, including values outside the requested type, give nullopt.
 */
#include "core/text/decimal_integer.hpp"

#include <cstdint>
#include <gtest/gtest.h>

namespace orvik::core {
namespace {

TEST(DecimalInteger, ReadsTheWholeTextOrNothing) {
    struct Case {
        std::string_view text;
        std::optional<std::int32_t> expected;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"+42", 42},
        {"-42", -42},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"+", std::nullopt},
        {"-", std::nullopt},
        {"+-1", std::nullopt},
        {"--1", std::nullopt},
        {"++1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1\n", std::nullopt},
        {"1.0", std::nullopt},
        {"0x10", std::nullopt},
        {"\xD9\xA1", std::nullopt}, // a digit of another script
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(parseDecimalInteger<std::int32_t>(c.text), c.expected);
    }
}

// The template argument sets the limits. 2147483648 is 2^31, one more than int32_t can hold and
// refused above, yet valid as int64_t. For uint32_t, "-1" is refused rather than wrapped round to
// 4294967295.
TEST(DecimalInteger, TheTypeDecidesTheRange) {
    EXPECT_EQ(parseDecimalInteger<std::int64_t>("2147483648"), 2147483648LL);
    EXPECT_EQ(parseDecimalInteger<std::uint32_t>("4294967295"), 4294967295U);
    EXPECT_EQ(parseDecimalInteger<std::uint32_t>("-1"), std::nullopt);
}

} // namespace
} // namespace orvik::core
