/*
 * Tests handleRequest through a fixture whose fake provider records each call, throws for two
 * particular method names and echoes the name for others. The handle helper passes a request, the
 * lock and the peer verdict to handleRequest, tallies termination outcomes and returns the JSON
 * response. Tests compare whole envelopes, then use the recorded calls and the tally to show that
 * a refused request had no side effect.
 */
#include "app/server/handle_request.hpp"

#include "core/wire/provider_error.hpp"

#include <future>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace orvik::app {
namespace {

const std::string agentToken = "the-Token";

// The defaults make a request that passes the token check; std::nullopt as the token stands for a
// request that carries none, which differs from an empty one.
core::Request request(std::string method, std::optional<std::string> withToken = agentToken,
                      std::optional<core::Params> params = std::nullopt) {
    return core::Request{42, std::move(method), std::move(params), std::move(withToken)};
}

// The id matches the one request() puts in, so comparing against this also checks that a refusal
// still carries the caller's id.
nlohmann::json errorEnvelope(const std::string& code, const std::string& message) {
    return {{"id", 42}, {"ok", false}, {"error", {{"code", code}, {"message", message}}}};
}

struct HandleRequestTest : ::testing::Test {
    std::mutex providerLock;
    int terminations = 0;
    std::vector<std::pair<std::string, core::Params>> calls;
    MethodHandler provider = [this](const std::string& method, const core::Params& params) {
        // Recorded before either throw, so calls also holds the requests that failed; an empty
        // list therefore means the provider was never entered.
        calls.emplace_back(method, params);
        if (method == "fails")
            throw core::ProviderError::coded(core::ErrorCode::windowNotFound, "no such window");
        if (method == "breaks")
            throw std::runtime_error("the accessibility service went away");
        return nlohmann::json{{"echo", method}};
    };

    // The response; counts the outcomes that ask for termination.
    nlohmann::json handle(const core::Request& r,
                          core::PeerCheck peer = core::PeerCheck::authorized) {
        auto outcome = handleRequest(provider, providerLock, r, agentToken, peer);
        if (outcome.requestsTermination)
            ++terminations;
        return std::move(outcome.response);
    }
};

TEST_F(HandleRequestTest, EveryRequestNeedsTheExactToken) {
    // Each value is one small step from "the-Token": absent, other case, trailing or leading
    // space, empty, one character short. A comparison that trims, folds case or matches prefixes
    // would let one through.
    for (const auto& given : std::vector<std::optional<std::string>>{
             std::nullopt, "the-token", "the-Token ", " the-Token", "", "the-Toke"}) {
        SCOPED_TRACE(given.value_or("(none)"));
        EXPECT_EQ(handle(request("handshake", given)),
                  errorEnvelope("permission_denied", "invalid computer-use agent token"));
        EXPECT_EQ(handle(request("terminate", given)),
                  errorEnvelope("permission_denied", "invalid computer-use agent token"));
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(terminations, 0);
}

TEST_F(HandleRequestTest, TheTokenIsCheckedBeforeThePeer) {
    const std::string unchecked = "computer-use agent peer could not be checked: the provider is "
                                  "out of file descriptors or processes; retry";
    for (const auto& [peer, message] : std::vector<std::pair<core::PeerCheck, std::string>>{
             {core::PeerCheck::refused, "computer-use agent peer is not authorized"},
             {core::PeerCheck::unavailable, unchecked}}) {
        SCOPED_TRACE(message);
        // With both the token and the peer bad, the token message wins, so a caller without the
        // token learns nothing about the peer verdict.
        EXPECT_EQ(handle(request("handshake", "wrong"), peer),
                  errorEnvelope("permission_denied", "invalid computer-use agent token"));
        EXPECT_EQ(handle(request("handshake"), peer), errorEnvelope("permission_denied", message));
        EXPECT_EQ(handle(request("terminate"), peer), errorEnvelope("permission_denied", message));
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(terminations, 0);
}

TEST_F(HandleRequestTest, PassesMethodAndParametersAndWrapsTheResult) {
    EXPECT_EQ(handle(request("handshake")),
              (nlohmann::json{{"id", 42}, {"ok", true}, {"result", {{"echo", "handshake"}}}}));
    const core::Params params{{"app", core::JSONValue{std::string("Notes")}}};
    // The response is ignored here; only what reached the provider matters, and this becomes
    // calls[1] after the handshake above.
    handle(request("listWindows", agentToken, params));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].second, core::Params{}) << "no parameters arrive as an empty map";
    EXPECT_EQ(calls[1], std::make_pair(std::string("listWindows"), params));
}

TEST_F(HandleRequestTest, FailuresBecomeErrorEnvelopes) {
    EXPECT_EQ(handle(request("fails")), errorEnvelope("window_not_found", "no such window"));
    // An exception that is not a ProviderError has no code of its own: it gets accessibility_error
    // and keeps its what() text as the message.
    EXPECT_EQ(handle(request("breaks")),
              errorEnvelope("accessibility_error", "the accessibility service went away"));
    // The lock is released after a failure.
    EXPECT_TRUE(providerLock.try_lock());
    providerLock.unlock();
}

TEST_F(HandleRequestTest, TerminateIsAnsweredWithoutTheProviderLock) {
    std::lock_guard busy(providerLock); // another connection is inside the provider
    // A separate thread is needed because this one holds the lock: a terminate that waited for it
    // would show up as a timeout in wait_for.
    auto answer = std::async(std::launch::async, [&] { return handle(request("terminate")); });
    ASSERT_EQ(answer.wait_for(std::chrono::seconds(30)), std::future_status::ready);
    EXPECT_EQ(answer.get(), (nlohmann::json{{"id", 42}, {"ok", true}, {"result", {{"ok", true}}}}));
    // The worker thread incremented this plain int; get() above synchronizes with its end, so
    // reading it here is no race.
    EXPECT_EQ(terminations, 1);
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace orvik::app
