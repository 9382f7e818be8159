#include "core/params/json_nullable.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace orvik::core {
namespace {

TEST(ParamsJsonNullable, AbsentIsNullAndAnyPresentTextStaysText) {
    EXPECT_TRUE(jsonNullable(std::nullopt).is_null());
    EXPECT_EQ(jsonNullable(std::string()), nlohmann::json(""));
    EXPECT_EQ(jsonNullable("com.apple.Safari"), nlohmann::json("com.apple.Safari"));
}

} // namespace
} // namespace orvik::core
