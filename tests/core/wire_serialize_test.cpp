/*
 * Checks the rules serializeResponse keeps for text that goes out as one line of JSON. Values JSON
 * can represent are written compactly, while non-finite numbers, binary data and discarded values
 * give an empty optional instead of a line. Malformed UTF-8 is repaired, not refused.
 */
#include "core/wire/serialize.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

namespace orvik::core {
namespace {

using Json = nlohmann::json;

TEST(WireSerialize, WritesCompactJsonWithUnescapedSlashesAndRawUtf8) {
    // Insertion order here differs from the expected text, which is sorted by key. The largest
    // uint64 would lose digits if it passed through a double.
    const Json value = {
        {"path", "/Applications/Safari.app"},
        {"count", 3},
        {"big", std::numeric_limits<std::uint64_t>::max()},
        {"scale", 2.5},
        {"flags", {true, false, nullptr}},
        {"name", "caf\xC3\xA9 \xE2\x9C\x93"},
    };
    EXPECT_EQ(serializeResponse(value),
              R"({"big":18446744073709551615,"count":3,"flags":[true,false,null],)"
              R"("name":"café ✓","path":"/Applications/Safari.app","scale":2.5})");
}

TEST(WireSerialize, EscapesLineBreaksSoTheResponseStaysOneLine) {
    const auto line = serializeResponse({{"text", "a\nb\rc\x01"}});
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, R"({"text":"a\nb\rc\u0001"})");
}

TEST(WireSerialize, RefusesNonFiniteNumbersAnywhere) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The bad number sits at the top level, inside nested objects, and inside an object within an
    // array, so a check of the outer value alone would not pass. nlohmann's own dump would write
    // null for each.
    const Json values[] = {
        Json(nan),
        {{"result", {{"x", inf}}}},
        {{"result", {{"frames", {1.0, {{"w", -inf}}}}}}},
    };
    for (const auto& value : values) {
        EXPECT_FALSE(serializeResponse(value).has_value());
    }
}

TEST(WireSerialize, RefusesBinaryAndDiscardedValues) {
    EXPECT_FALSE(serializeResponse({{"data", Json::binary({1, 2})}}).has_value());
    EXPECT_FALSE(serializeResponse({{"x", Json(Json::value_t::discarded)}}).has_value());
}

TEST(WireSerialize, ReplacesInvalidUtf8InKeysAndValues) {
    const std::string replacement = "\xEF\xBF\xBD";
    // One stray byte inside a key, and two sequences cut short at the end of a value. The two
    // bytes E2 82 begin a single character, so they become one replacement character, not two.
    const auto line = serializeResponse({{"ti\xFFtle", "ab\xC3"}, {"ok", "\xE2\x82"}});
    ASSERT_TRUE(line.has_value());
    // The line must itself parse as JSON, which requires valid UTF-8.
    const Json reparsed = Json::parse(*line, nullptr, false);
    // With exceptions turned off, parse reports a failure as a discarded value, so this must hold
    // before the lookups below.
    ASSERT_FALSE(reparsed.is_discarded()) << *line;
    EXPECT_EQ(reparsed.at("ti" + replacement + "tle"), "ab" + replacement);
    EXPECT_EQ(reparsed.at("ok"), replacement);
}

} // namespace
} // namespace orvik::core
