#include "process/process_support.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace orvik::testing {
namespace {

// The real 30-second deadline: nobody authenticates, so the process ends by
// itself even though a client stays connected and keeps being answered.
TEST(AgentDeadline, ProcessEndsWhenNobodyAuthenticatesInTime) {
    TemporaryFolder folder;
    const auto socketPath = folder.file("agent.sock");
    writeFile(folder.file("token"), "deadline-token");
    ChildProcess provider(executable("orvik-computer-use-macos"),
                          {"--agent", socketPath, "--token-file", folder.file("token")});
    auto client = connectTo(socketPath);
    client.send(nlohmann::json{{"id", 1}, {"method", "handshake"}, {"token", "wrong"}}.dump() +
                "\n");
    const auto reply = client.readLine();
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(nlohmann::json::parse(*reply)["error"]["message"],
              "invalid computer-use agent token");

    EXPECT_EQ(provider.waitForExit(std::chrono::seconds(120)), 0);
    EXPECT_EQ(afterSimulatedDesktopNote(provider.standardError()),
              "computer-use agent received no authenticated session before its deadline\n");
    EXPECT_TRUE(std::filesystem::is_socket(socketPath));
    EXPECT_THROW(connectTo(socketPath, std::chrono::milliseconds(0)), std::runtime_error)
        << "nobody listens on the socket file any more";
}

} // namespace
} // namespace orvik::testing
