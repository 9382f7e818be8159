/*
 * Checks decodeJSONValue on documents held by nlohmann::json. Each JSON kind maps to its own
 * JSONValue kind, with numbers becoming doubles, and a value that is nested too deeply or has no
 * JSON text form gives nullopt.
 */
#include "core/wire/json_value.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace orvik::core {
namespace {

std::optional<JSONValue> decodeText(const std::string& text) {
    return decodeJSONValue(nlohmann::json::parse(text));
}

TEST(WireJSONValue, DecodesEveryKindWithoutCrossingKinds) {
    using Object = JSONValue::Object;
    using Array = JSONValue::Array;
    // 18446744073709551615 is 2^64 - 1, which a double cannot hold; the expected literal rounds to
    // 2^64 just as the decoded number does.
    const struct {
        const char* text;
        JSONValue expected;
    } cases[] = {
        {"null", JSONValue{nullptr}},
        {"true", JSONValue{true}},
        {"false", JSONValue{false}},
        {"0", JSONValue{0.0}},
        {"1", JSONValue{1.0}},
        {"-3", JSONValue{-3.0}},
        {"2.5", JSONValue{2.5}},
        {"18446744073709551615", JSONValue{18446744073709551615.0}},
        {"\"1\"", JSONValue{std::string("1")}},
        {"\"true\"", JSONValue{std::string("true")}},
        {"[1,\"a\",null]",
         JSONValue{Array{JSONValue{1.0}, JSONValue{std::string("a")}, JSONValue{nullptr}}}},
        {R"({"a":{"b":[false]}})",
         JSONValue{Object{{"a", JSONValue{Object{{"b", JSONValue{Array{JSONValue{false}}}}}}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(decodeText(c.text), c.expected);
    }
}

// Lists and objects alternating, `depth` containers deep.
std::string nested(int depth) {
    std::string open;
    std::string close;
    for (int level = 0; level < depth; ++level) {
        open += level % 2 == 0 ? "[" : "{\"k\":";
        close += level % 2 == 0 ? "]" : "}";
    }
    // The closers were collected in opening order, so they are reversed to close the innermost
    // first: depth 2 gives [{"k":0}].
    return open + "0" + std::string(close.rbegin(), close.rend());
}

TEST(WireJSONValue, RefusesNestingBeyondTheLimit) {
    EXPECT_TRUE(decodeText(nested(maxJSONNestingDepth)).has_value());
    EXPECT_FALSE(decodeText(nested(maxJSONNestingDepth + 1)).has_value());
    // Far past the limit, a decoder that recursed to the bottom before checking the depth could
    // exhaust the stack.
    EXPECT_FALSE(decodeText(nested(200000)).has_value());
}

TEST(WireJSONValue, RefusesValuesNoJSONTextCarries) {
    // Binary exists only as a nlohmann kind, so the value is built in code instead of parsed. One
    // inside a container is enough to refuse the whole.
    EXPECT_FALSE(decodeJSONValue(nlohmann::json::binary({1, 2})).has_value());
    EXPECT_FALSE(decodeJSONValue(nlohmann::json{{"a", nlohmann::json::binary({1})}}).has_value());
}

} // namespace
} // namespace orvik::core
