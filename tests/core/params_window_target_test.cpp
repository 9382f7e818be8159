#include "core/params/window_target.hpp"
#include "params_test_support.hpp"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

using testing::expectInvalidArgument;
using testing::paramsFrom;

TEST(ParamsWindowTarget, AbsentKeysGiveNoValueWhateverElseIsThere) {
    const auto params = paramsFrom(R"({"windowid":-1,"window":"x","app":"Safari"})");
    EXPECT_EQ(requestedWindowId(params), std::nullopt);
    EXPECT_EQ(requestedWindowIndex(params), std::nullopt);
}

TEST(ParamsWindowTarget, WindowIdTruncatesNonNegativeNumbersThatFit) {
    const struct {
        const char* json;
        std::uint32_t expected;
    } cases[] = {
        {R"({"windowId":0})", 0},
        {R"({"windowId":-0.0})", 0},
        {R"({"windowId":7.9})", 7},
        {R"({"windowId":4294967295})", 4294967295U},
        {R"({"windowId":4294967295.5})", 4294967295U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(requestedWindowId(paramsFrom(c.json)), c.expected);
    }
}

TEST(ParamsWindowTarget, WindowIdRefusesAnythingElse) {
    for (const char* json :
         {R"({"windowId":-1})", R"({"windowId":-0.5})", R"({"windowId":4294967296})",
          R"({"windowId":1e30})", R"({"windowId":null})", R"({"windowId":"1"})",
          R"({"windowId":true})", R"({"windowId":[1]})"}) {
        SCOPED_TRACE(json);
        expectInvalidArgument([&] { requestedWindowId(paramsFrom(json)); },
                              "windowId is out of range");
    }
}

TEST(ParamsWindowTarget, WindowIndexTruncatesNonNegativeNumbersThatFit) {
    const struct {
        const char* json;
        std::int64_t expected;
    } cases[] = {
        {R"({"windowIndex":0})", 0},
        {R"({"windowIndex":2.5})", 2},
        {R"({"windowIndex":4294967296})", 4294967296},
        {R"({"windowIndex":9223372036854774784.0})", 9223372036854774784},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(requestedWindowIndex(paramsFrom(c.json)), c.expected);
    }
}

TEST(ParamsWindowTarget, WindowIndexRefusesAnythingElse) {
    for (const char* json :
         {R"({"windowIndex":-0.5})", R"({"windowIndex":-1})",
          R"({"windowIndex":9223372036854775807})", R"({"windowIndex":1e19})",
          R"({"windowIndex":null})", R"({"windowIndex":"2"})", R"({"windowIndex":false})"}) {
        SCOPED_TRACE(json);
        expectInvalidArgument([&] { requestedWindowIndex(paramsFrom(json)); },
                              "windowIndex is out of range");
    }
}

} // namespace
} // namespace orvik::core
