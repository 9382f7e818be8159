/*
 * Checks that a ProviderError built from a code string and a message survives being thrown and
 * caught as std::exception, and prints both parts in one form.
 */
#include "core/wire/provider_error.hpp"

#include <gtest/gtest.h>
#include <string>

namespace orvik::core {
namespace {

TEST(WireProviderError, CarriesCodeAndMessageAndPrintsTheCodedForm) {
    try {
        throw ProviderError::coded("invalid_argument", "computer-use socket path is too long");
    } catch (const std::exception& thrown) {
        // Catching by reference keeps the thrown object whole, so the cast can recover it.
        const auto* error = dynamic_cast<const ProviderError*>(&thrown);
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code(), "invalid_argument");
        EXPECT_EQ(error->message(), "computer-use socket path is too long");
        const std::string printed =
            R"(coded("invalid_argument", "computer-use socket path is too long"))";
        EXPECT_EQ(error->describe(), printed);
        EXPECT_EQ(std::string(thrown.what()), printed);
    }
}

TEST(WireProviderError, PrintsQuotesInsideAsTheyAre) {
    const auto error = ProviderError::coded("", R"(say "hi" \ bye)");
    // An empty code keeps its pair of quotes, and the backslash is not doubled.
    EXPECT_EQ(error.describe(), R"(coded("", "say "hi" \ bye"))");
}

} // namespace
} // namespace orvik::core
