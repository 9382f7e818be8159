#pragma once

#include "core/wire/json_value.hpp"
#include "core/wire/provider_error.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace orvik::core::testing {

// Parameters as a request line would carry them, written as JSON text.
inline Params paramsFrom(std::string_view json) {
    auto decoded = decodeJSONValue(nlohmann::json::parse(json));
    return std::get<Params>(decoded.value().value);
}

// Runs `read` and expects it to fail with "invalid_argument" and `message`.
template <typename Read> void expectInvalidArgument(Read read, const std::string& message) {
    try {
        read();
        ADD_FAILURE() << "expected the failure \"" << message << "\"";
    } catch (const ProviderError& error) {
        EXPECT_EQ(error.code(), ErrorCode::invalidArgument);
        EXPECT_EQ(error.message(), message);
    }
}

} // namespace orvik::core::testing
