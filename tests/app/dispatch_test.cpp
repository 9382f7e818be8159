#include "app/provider.hpp"
#include "core/wire/provider_error.hpp"
#include "sim/desktop.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace orvik::app {
namespace {

class DispatchTest : public ::testing::Test {
  protected:
    sim::SimDesktop desktop;
    Provider provider{desktop.platform()};
};

TEST_F(DispatchTest, HandshakeIsTheConstantCapabilityAnswerWhateverTheParameters) {
    core::Params params{{"verbose", core::JSONValue{true}}};
    auto result = provider.handle("handshake", params);
    auto expected = nlohmann::json::parse(R"({
      "platform": "darwin", "provider": "orvik-computer-use-macos", "providerVersion": "1.0.0",
      "protocolVersion": 1,
      "supports": {
        "apps": {"list": true, "bundleIds": true, "pids": true},
        "windows": {"list": true, "targetById": true, "targetByIndex": true, "focus": false, "moveResize": false},
        "observation": {"screenshot": true, "annotatedScreenshot": false, "elementFrames": true, "ocr": false},
        "actions": {"click": true, "typeText": true, "pressKey": true, "hotkey": true, "pasteText": true,
                    "scroll": true, "drag": true, "setValue": true, "performAction": true},
        "surfaces": {"menus": false, "dialogs": false, "dock": false, "menubar": false}}})");
    EXPECT_EQ(result, expected);
    EXPECT_TRUE(result["protocolVersion"].is_number_integer());
    EXPECT_EQ(provider.handle("handshake", {}), result);
}

TEST_F(DispatchTest, UnknownMethodsFailQuotingTheNameAsSent) {
    for (const std::string method : {"Handshake", "", "terminate", "listapps ", "hand\"shake"}) {
        try {
            provider.handle(method, {});
            ADD_FAILURE() << "accepted '" << method << "'";
        } catch (const core::ProviderError& error) {
            EXPECT_EQ(error.code(), core::ErrorCode::invalidArgument);
            EXPECT_EQ(error.message(), "unknown method '" + method + "'");
        }
    }
}

} // namespace
} // namespace orvik::app
