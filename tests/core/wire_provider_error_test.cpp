/*
 * Checks ProviderError with an ErrorCode as its code. The enum value comes back from code(), while
 * wireText supplies the text that describe and what print, so the printed form and the table of
 * wire texts have to agree.
 */
#include "core/wire/provider_error.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace orvik::core {
namespace {

TEST(WireProviderError, CarriesCodeAndMessageAndPrintsTheCodedForm) {
    try {
        throw ProviderError::coded(ErrorCode::invalidArgument,
                                   "computer-use socket path is too long");
    } catch (const std::exception& thrown) {
        const auto* error = dynamic_cast<const ProviderError*>(&thrown);
        // Fatal on purpose, since the lines below dereference the pointer.
        ASSERT_NE(error, nullptr);
        EXPECT_EQ(error->code(), ErrorCode::invalidArgument);
        EXPECT_EQ(wireText(error->code()), "invalid_argument");
        EXPECT_EQ(error->message(), "computer-use socket path is too long");
        const std::string printed =
            R"(coded("invalid_argument", "computer-use socket path is too long"))";
        EXPECT_EQ(error->describe(), printed);
        // what returns a C string; wrapping it compares the characters instead of the addresses.
        EXPECT_EQ(std::string(thrown.what()), printed);
    }
}

TEST(WireProviderError, PrintsQuotesInsideAsTheyAre) {
    const auto error = ProviderError::coded(ErrorCode::appNotFound, R"(say "hi" \ bye)");
    // The code prints as its wire text, not as the enumerator's name, and the message goes in
    // without escaping.
    EXPECT_EQ(error.describe(), R"(coded("app_not_found", "say "hi" \ bye"))");
}

TEST(WireProviderError, EveryCodeHasItsWireText) {
    // The texts are spelled out by hand, so a change to one of them in wireText fails here. A new
    // enumerator is not checked until it gets a row of its own.
    const std::pair<ErrorCode, const char*> table[] = {
        {ErrorCode::permissionDenied, "permission_denied"},
        {ErrorCode::invalidArgument, "invalid_argument"},
        {ErrorCode::accessibilityError, "accessibility_error"},
        {ErrorCode::appNotFound, "app_not_found"},
        {ErrorCode::appBlocked, "app_blocked"},
        {ErrorCode::windowNotFound, "window_not_found"},
        {ErrorCode::windowNotFocused, "window_not_focused"},
        {ErrorCode::elementNotFound, "element_not_found"},
        {ErrorCode::elementNotClickable, "element_not_clickable"},
        {ErrorCode::actionNotSupported, "action_not_supported"},
        {ErrorCode::valueNotSettable, "value_not_settable"},
        {ErrorCode::actionTimeout, "action_timeout"},
    };
    for (const auto& [code, text] : table)
        EXPECT_EQ(wireText(code), text);
}

} // namespace
} // namespace orvik::core
