#include "core/params/required.hpp"
#include "params_test_support.hpp"

#include <gtest/gtest.h>
#include <limits>

namespace orvik::core {
namespace {

using testing::expectInvalidArgument;
using testing::paramsFrom;

TEST(ParamsRequired, StringReturnsNonEmptyTextUnchanged) {
    EXPECT_EQ(requiredString(paramsFrom(R"({"app":"Safari"})"), "app").orThrow(), "Safari");
    EXPECT_EQ(requiredString(paramsFrom(R"({"app":"  "})"), "app").orThrow(), "  ");
}

TEST(ParamsRequired, StringIsMissingWhenEmptyOrOfAnotherKind) {
    for (const char* json : {R"({})", R"({"app":""})", R"({"app":null})", R"({"app":5})",
                             R"({"app":true})", R"({"app":["Safari"]})", R"({"App":"Safari"})"}) {
        SCOPED_TRACE(json);
        expectInvalidArgument([&] { requiredString(paramsFrom(json), "app").orThrow(); },
                              "missing app");
    }
}

TEST(ParamsRequired, NumberReturnsFiniteNumbersUnchanged) {
    EXPECT_EQ(requiredNumber(paramsFrom(R"({"x":-12.25})"), "x").orThrow(), -12.25);
    EXPECT_EQ(requiredNumber(paramsFrom(R"({"x":1e300})"), "x").orThrow(), 1e300);
}

TEST(ParamsRequired, NumberIsMissingWhenNotAFiniteNumber) {
    for (const char* json :
         {R"({})", R"({"x":"12"})", R"({"x":null})", R"({"x":false})", R"({"x":{}})"}) {
        SCOPED_TRACE(json);
        expectInvalidArgument([&] { requiredNumber(paramsFrom(json), "x").orThrow(); },
                              "missing x");
    }
    // JSON text cannot carry these, but parameters built in code can.
    for (const double value :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        const Params params{{"x", JSONValue{value}}};
        expectInvalidArgument([&] { requiredNumber(params, "x").orThrow(); }, "missing x");
    }
}

// The same numbers read by both integer readers, which differ only in how
// they treat a missing value.
const struct {
    const char* json;
    std::int64_t expected;
} inRange[] = {
    {R"({"elementIndex":3.7})", 3},
    {R"({"elementIndex":-2.7})", -2},
    {R"({"elementIndex":-0.9})", 0},
    {R"({"elementIndex":-9223372036854775808})", std::numeric_limits<std::int64_t>::min()},
    {R"({"elementIndex":9223372036854774784.0})", 9223372036854774784},
};
const char* const outOfRange[] = {
    R"({"elementIndex":1e30})", R"({"elementIndex":-1e30})",
    R"({"elementIndex":9223372036854775807})",  // 2^63 once it is a double
    R"({"elementIndex":-9223372036854777856})", // the next double below -2^63
};

TEST(ParamsRequired, IntegerReadersTruncateTowardZeroThenCheckTheRange) {
    for (const auto& c : inRange) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(requiredInteger(paramsFrom(c.json), "elementIndex").orThrow(), c.expected);
        EXPECT_EQ(optionalInteger(paramsFrom(c.json), "elementIndex").orThrow(), c.expected);
    }
    for (const char* json : outOfRange) {
        SCOPED_TRACE(json);
        expectInvalidArgument([&] { requiredInteger(paramsFrom(json), "elementIndex").orThrow(); },
                              "elementIndex is out of range");
        expectInvalidArgument([&] { optionalInteger(paramsFrom(json), "elementIndex").orThrow(); },
                              "elementIndex is out of range");
    }
}

TEST(ParamsRequired, IntegerReadersDifferOnMissingValues) {
    for (const char* json : {R"({})", R"({"elementIndex":"3"})", R"({"elementIndex":null})",
                             R"({"elementIndex":true})", R"({"elementIndex":[3]})"}) {
        SCOPED_TRACE(json);
        expectInvalidArgument([&] { requiredInteger(paramsFrom(json), "elementIndex").orThrow(); },
                              "missing elementIndex");
        EXPECT_EQ(optionalInteger(paramsFrom(json), "elementIndex").orThrow(), std::nullopt);
    }
}

} // namespace
} // namespace orvik::core
