#include "core/session/agent_session_authentication.hpp"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

TEST(SessionAuthentication, TokensMatchExactlyAsPlainComparisonDoes) {
    const std::string expected = "s3cret-Token";
    for (const std::string& given : std::vector<std::string>{
             "s3cret-Token", "s3cret-token", "s3cret-Token ", " s3cret-Token", "s3cret-Toke", "",
             "s3cret-Tokem", std::string("s3cret-Token\0", 13), "x3cret-Token",
             "s3cret-Token-and-more"}) {
        SCOPED_TRACE(given);
        EXPECT_EQ(tokensMatch(expected, given), expected == given);
    }
    EXPECT_TRUE(tokensMatch("", ""));
    EXPECT_FALSE(tokensMatch("", "a"));
}

TEST(SessionAuthentication, AuthenticatedSessionNeedsAnAuthorizedPeerAndTheExpectedToken) {
    using Token = std::optional<std::string>;
    struct Case {
        Token expected;
        Token given;
        bool peerAuthorized;
        bool authenticated;
    };
    for (const auto& c : std::vector<Case>{
             {"abc", "abc", true, true},
             {"abc", "abc", false, false},
             {std::nullopt, std::nullopt, false, false},
             {std::nullopt, std::nullopt, true, true},
             {std::nullopt, "anything", true, true},
             {"abc", std::nullopt, true, false},
             {"abc", "ABC", true, false},
             {"abc", "abc ", true, false},
         }) {
        SCOPED_TRACE(c.expected.value_or("(none)") + " / " + c.given.value_or("(none)"));
        EXPECT_EQ(isAuthenticatedAgentSession(c.expected, c.given, c.peerAuthorized),
                  c.authenticated);
    }
}

} // namespace
} // namespace orvik::core
