/*
 * Checks the decoding of one request line in two forms: decodeRequest builds the whole request
 * with its parameters, and decodeRequestHead gives only id, method and token. Both must accept and
 * refuse the same lines, so the tables of refused lines go through both, and for accepted lines
 * the head is compared with the full result. Other tests settle the details of id numbers,
 * optional members, duplicate keys and nesting depth.
 */
#include "core/wire/request.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace orvik::core {
namespace {

TEST(WireRequest, DecodesAllFieldsAndIgnoresOtherKeys) {
    const auto request = decodeRequest(
        R"({"id":7,"method":"click","params":{"x":1,"app":"Safari"},"token":"t0k","extra":[1]})");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->id, 7);
    EXPECT_EQ(request->method, "click");
    // The line has x before app, so the comparison does not depend on the order of the keys. The
    // number 1 arrives as a double.
    EXPECT_EQ(request->params,
              (Params{{"app", JSONValue{std::string("Safari")}}, {"x", JSONValue{1.0}}}));
    EXPECT_EQ(request->token, "t0k");
}

TEST(WireRequest, NullAndAbsentOptionalKeysMeanNone) {
    for (const char* line : {
             R"({"id":1,"method":"m"})",
             R"({"id":1,"method":"m","params":null,"token":null})",
         }) {
        SCOPED_TRACE(line);
        const auto request = decodeRequest(line);
        ASSERT_TRUE(request.has_value());
        EXPECT_FALSE(request->params.has_value());
        EXPECT_FALSE(request->token.has_value());
    }
    // An empty object and an empty string are values of their own, kept apart from null and from
    // an absent key.
    const auto emptyParams = decodeRequest(R"({"id":1,"method":"m","params":{},"token":""})");
    ASSERT_TRUE(emptyParams.has_value());
    EXPECT_EQ(emptyParams->params, Params{});
    EXPECT_EQ(emptyParams->token, "");
}

TEST(WireRequest, AcceptsIdsWithAnIntegralValueInRange) {
    constexpr auto lowest = std::numeric_limits<std::int64_t>::min();
    constexpr auto highest = std::numeric_limits<std::int64_t>::max();
    // A fraction or exponent is fine as long as the value is integral: 12.50e1 is 125, and
    // -92233720368547758.08E2 moves its point two places to reach the lowest int64_t. Going
    // through a double would round 9223372036854775807.000 up to 2^63 and wrongly put it out of
    // range. A zero stays zero whatever its exponent.
    const struct {
        const char* id;
        std::int64_t expected;
    } cases[] = {
        {"0", 0},
        {"-1", -1},
        {"9223372036854775807", highest},
        {"-9223372036854775808", lowest},
        {"1.0", 1},
        {"1e2", 100},
        {"-0.0", 0},
        {"-9223372036854775808.0", lowest},
        // The largest double below 2^63.
        {"9223372036854774784.0", 9223372036854774784},
        // Judged by the literal's exact value, not by a double.
        {"9223372036854775807.000", highest},
        {"9.223372036854775807e18", highest},
        {"-92233720368547758.08E2", lowest},
        {"12.50e1", 125},
        {"0.0e99999999999999999999", 0},
        {"-0", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const auto request = decodeRequest(std::string(R"({"method":"m","id":)") + c.id + "}");
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->id, c.expected);
    }
}

TEST(WireRequest, RefusesLinesThatBreakARule) {
    // Some of these ids are refused only when read exactly. As doubles, 1.0000000000000000001
    // rounds to 1, 1e-400 to 0 and -9223372036854775808.5 to the lowest int64_t, so a check made
    // after conversion would let them through.
    const char* lines[] = {
        // Not one JSON object.
        "",
        "  ",
        "not json",
        "[]",
        "42",
        R"("{}")",
        "null",
        R"({"id":1,"method":"m"} x)",
        R"({"id":1,"method":"m"}{"id":2,"method":"m"})",
        R"({"id":1,"method":"m")",
        // "id" missing, mistyped, fractional or out of range.
        R"({"method":"m"})",
        R"({"id":"1","method":"m"})",
        R"({"id":null,"method":"m"})",
        R"({"id":true,"method":"m"})",
        R"({"id":1.5,"method":"m"})",
        R"({"id":-0.5,"method":"m"})",
        R"({"id":9223372036854775808,"method":"m"})",
        R"({"id":9.3e18,"method":"m"})",
        R"({"id":-9.3e18,"method":"m"})",
        R"({"id":1e400,"method":"m"})",
        R"({"id":-9223372036854775809,"method":"m"})",
        R"({"id":18446744073709551616,"method":"m"})",
        R"({"id":-9223372036854775808.5,"method":"m"})",
        R"({"id":-9.223372036854775809e18,"method":"m"})",
        R"({"id":1.0000000000000000001,"method":"m"})",
        R"({"id":1e-400,"method":"m"})",
        R"({"id":1e99999999999999999999,"method":"m"})",
        // "method" missing or not a string.
        R"({"id":1})",
        R"({"id":1,"method":null})",
        R"({"id":1,"method":1})",
        R"({"id":1,"method":["m"]})",
        // "params" neither null nor an object.
        R"({"id":1,"method":"m","params":[]})",
        R"({"id":1,"method":"m","params":"x"})",
        R"({"id":1,"method":"m","params":0})",
        R"({"id":1,"method":"m","params":false})",
        // "token" neither null nor a string.
        R"({"id":1,"method":"m","token":1})",
        R"({"id":1,"method":"m","token":false})",
        R"({"id":1,"method":"m","token":{}})",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(decodeRequest(line).has_value());
        // The head does not return the parameters, yet it must still refuse a line whose params
        // have the wrong type.
        EXPECT_FALSE(decodeRequestHead(line).has_value());
    }
}

TEST(WireRequest, ALineWithANulByteIsNotJSON) {
    using namespace std::string_literals;
    // The s suffix keeps the full length of each literal. As a plain C string the first two would
    // end at the NUL byte and look like valid requests.
    for (const auto& line : {
             "{\"id\":1,\"method\":\"m\"}\0garbage"s,
             "{\"id\":1,\"method\":\"m\"}\0"s,
             "{\"id\":1,\"method\":\"m\0\"}"s,
             "\0{\"id\":1,\"method\":\"m\"}"s,
         }) {
        EXPECT_FALSE(decodeRequest(line).has_value());
        EXPECT_FALSE(decodeRequestHead(line).has_value());
    }
}

TEST(WireRequest, TheHeadDecidesLikeTheWholeLineWithoutBuildingParameters) {
    // The params object counts as a level too: with 511 lists inside it the depth is 512 and
    // passes, and with one more list it is 513 and fails. The 600 lists of deep are over the limit
    // wherever the depth counts.
    const std::string deep = std::string(600, '[') + std::string(600, ']');
    const std::string deepest = std::string(511, '[') + std::string(511, ']');
    const struct {
        std::string line;
        bool valid;
    } cases[] = {
        {R"({"id":1,"method":"m","params":{"a":[1,{"b":null}]},"token":"t"})", true},
        {R"({"token":"t","params":{"x":1},"method":"m","id":1})", true},
        // The last of duplicate keys counts, invalid earlier ones included.
        {R"({"id":1,"method":"m","params":[1],"params":{"a":1}})", true},
        {R"({"id":1,"method":"m","params":{"a":1},"params":[1]})", false},
        {R"({"id":1,"method":"m","token":5,"token":"t"})", true},
        {R"({"id":1,"method":"m","token":"t","token":5})", false},
        {R"({"id":1,"method":"m","token":"t","token":null})", true},
        {R"({"id":1,"method":"m","params":{"a":)" + deep + R"(},"params":{}})", true},
        {R"({"id":1,"method":"m","params":{"a":)" + deep + "}}", false},
        {R"({"id":1,"method":"m","params":{"a":)" + deepest + "}}", true},
        {R"({"id":1,"method":"m","params":{"a":[)" + deepest + "]}}", false},
        // Depth elsewhere in the line is not the parameters' concern.
        {R"({"id":1,"method":"m","other":)" + deep + R"(,"params":{}})", true},
        // Keys inside the parameters are not top-level members.
        {R"({"params":{"id":"x","method":2,"token":3},"id":1,"method":"m"})", true},
    };
    for (const auto& c : cases) {
        // Some lines run to more than a thousand characters, so the trace shows only their start.
        SCOPED_TRACE(c.line.substr(0, 120));
        const auto request = decodeRequest(c.line);
        const auto head = decodeRequestHead(c.line);
        // These two are fatal because the comparison below dereferences both results.
        ASSERT_EQ(request.has_value(), c.valid);
        ASSERT_EQ(head.has_value(), c.valid);
        if (c.valid) {
            // Comparing with the full result, not with fixed values, ties the two decoders
            // together, including which duplicate of a key they take.
            EXPECT_EQ(*head, (RequestHead{request->id, request->method, request->token}));
        }
    }
    // The rows are picked by position, so a row inserted above them shifts these numbers. Row 0
    // shows the parameters built in full, row 2 that the later params replace the earlier list,
    // and row 6 that a later null clears a token already read.
    const auto request = decodeRequest(cases[0].line);
    EXPECT_EQ(request->params, (Params{{"a", JSONValue{JSONValue::Array{
                                                 JSONValue{1.0},
                                                 JSONValue{Params{{"b", JSONValue{nullptr}}}},
                                             }}}}));
    EXPECT_EQ(decodeRequest(cases[2].line)->params, (Params{{"a", JSONValue{1.0}}}));
    EXPECT_EQ(decodeRequest(cases[6].line)->token, std::nullopt);
}

TEST(WireRequest, RefusesParamsNestedTooDeeply) {
    // With this many levels, a decoder that recursed once per level before checking the depth
    // could run out of stack, so the refusal has to come earlier.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_FALSE(decodeRequest(R"({"id":1,"method":"m","params":{"a":)" + deep + "}}").has_value());
}

TEST(WireRequest, LastDuplicateKeyWins) {
    const auto request = decodeRequest(R"({"id":1,"method":"a","id":2,"method":"b"})");
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->id, 2);
    EXPECT_EQ(request->method, "b");
}

TEST(WireRequest, ToleratesACarriageReturnBeforeTheLineFeed) {
    // A carriage return is whitespace in JSON, so a line that ended in CRLF and was split at the
    // line feed still parses.
    EXPECT_TRUE(decodeRequest("{\"id\":1,\"method\":\"m\"}\r").has_value());
}

} // namespace
} // namespace orvik::core
