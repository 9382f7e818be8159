/*
 * Pins the exact JSON text of a success and an error response; the keys appear in alphabetical
 * order because nlohmann::json keeps objects sorted.
 */
#include "core/wire/response.hpp"
#include "core/wire/serialize.hpp"

#include <gtest/gtest.h>
#include <limits>
#include <nlohmann/json.hpp>

namespace orvik::core {
namespace {

TEST(WireResponse, SuccessCarriesIdOkAndResult) {
    const auto line = serializeResponse(successResponse(7, {{"ok", true}}));
    EXPECT_EQ(line, R"({"id":7,"ok":true,"result":{"ok":true}})");
}

TEST(WireResponse, ErrorCarriesIdOkAndCodeWithMessage) {
    // The smallest 64-bit id must come out digit for digit, as an integer.
    const auto line = serializeResponse(errorResponse(
        std::numeric_limits<std::int64_t>::min(), ErrorCode::permissionDenied, "invalid token"));
    EXPECT_EQ(
        line,
        R"({"error":{"code":"permission_denied","message":"invalid token"},"id":-9223372036854775808,"ok":false})");
}

} // namespace
} // namespace orvik::core
