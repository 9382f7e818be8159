#include "process/process_support.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace orvik::testing {
namespace {

const std::string notLaunchedByHost =
    "OrvikTenzel Computer Use provider must be launched by Orvik Tenzel in app-agent mode.\n";
const std::string agentUsage =
    "usage: orvik-computer-use-macos --agent <socket-path> --token-file <token-path>\n";
const std::string tokenRequired =
    "orvik-computer-use-macos --agent requires a non-empty --token-file\n";
const std::string statusFileUsage =
    "usage: orvik-computer-use-macos --permission-status-file <path>\n";
const std::string noDisplay =
    "orvik-computer-use-macos: cannot open the permission window: no display is reachable\n";
const std::string bothGranted = R"({"accessibility":"granted","screenshots":"granted"})";

struct Row {
    std::vector<std::string> arguments;
    int status;
    std::string err;
    std::string out;
};

TEST(ProviderCommandLine, EveryRefusedOrImmediateFormEndsWithItsStatusAndMessage) {
    // The permission window needs a display; here none is reachable.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    TemporaryFolder folder;
    const auto blank = folder.file("blank-token");
    writeFile(blank, " \n\t\r\n\u3000");
    const auto empty = folder.file("empty-token");
    writeFile(empty, "");
    const auto notUtf8 = folder.file("latin1-token");
    writeFile(notUtf8, "caf\xe9\n");
    const auto sock = folder.file("agent.sock");
    for (const auto& row : std::vector<Row>{
             {{}, 13, notLaunchedByHost, ""},
             {{"--Agent", sock}, 13, notLaunchedByHost, ""},
             {{"-agent", sock}, 13, notLaunchedByHost, ""},
             {{"agent"}, 13, notLaunchedByHost, ""},
             {{"---permission-status"}, 13, notLaunchedByHost, ""},
             {{"--PERMISSIONS"}, 13, notLaunchedByHost, ""},
             {{""}, 13, notLaunchedByHost, ""},
             {{"--help"}, 13, notLaunchedByHost, ""},
             {{"--agent"}, 2, agentUsage, ""},
             {{"--agent", sock}, 2, tokenRequired, ""},
             {{"--agent", sock, "--token-file"}, 2, tokenRequired, ""},
             {{"--agent", sock, "--token-file", folder.file("missing")}, 2, tokenRequired, ""},
             {{"--agent", sock, "--token-file", blank}, 2, tokenRequired, ""},
             {{"--agent", sock, "--token-file", empty}, 2, tokenRequired, ""},
             {{"--agent", sock, "--token-file", notUtf8}, 2, tokenRequired, ""},
             {{"--agent", sock, "--token-file", folder.path().string()}, 2, tokenRequired, ""},
             {{"--permission-status-file"}, 2, statusFileUsage, ""},
             {{"--permission-status"}, 0, "", bothGranted + "\n"},
             {{"--permission-status", "--agent", "x"}, 0, "", bothGranted + "\n"},
             {{"--permissions"}, 1, noDisplay, ""},
             {{"--permissions", "accessibility"}, 1, noDisplay, ""},
             {{"--permission", "screen-recording"}, 1, noDisplay, ""},
             {{"--permission"}, 1, noDisplay, ""},
         }) {
        std::string shown;
        for (const auto& argument : row.arguments)
            shown += "[" + argument + "] ";
        SCOPED_TRACE(shown);
        const auto result = runToEnd(executable("orvik-computer-use-macos"), row.arguments);
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.err, row.err);
        EXPECT_EQ(result.out, row.out);
    }
    EXPECT_FALSE(std::filesystem::exists(sock)) << "no refused start creates the socket";
}

#ifdef ORVIK_LINUX_PROVIDER_PROGRAM
// The provider for the Linux desktop takes the provider's arguments after
// "--" and ends at once, naming each missing piece, where that desktop is not.
TEST(LinuxProviderCommandLine, RefusesAMissingSeparatorOrADesktopThatIsNotThere) {
    TemporaryFolder folder;
    const auto sock = folder.file("agent.sock");
    writeFile(folder.file("token"), "token");
    const std::vector<std::string> agent{"--agent", sock, "--token-file", folder.file("token")};
    const std::string usage = "usage: orvik-computer-use-linux -- <provider arguments>\n";
    const std::string nothing =
        "orvik-computer-use-linux: cannot serve this desktop: no X display (DISPLAY is not set); "
        "no accessibility bus (DBUS_SESSION_BUS_ADDRESS is not set)\n";
    std::vector<std::string> separated{"--"};
    separated.insert(separated.end(), agent.begin(), agent.end());
    for (const auto& row : std::vector<Row>{
             {{}, 2, usage, ""},
             {agent, 2, usage, ""},
             {{"-", "--agent"}, 2, usage, ""},
             {separated, 1, nothing, ""},
             {{"--", "--permission-status"}, 1, nothing, ""},
         }) {
        SCOPED_TRACE(row.arguments.empty() ? "(none)" : row.arguments.front());
        const auto result = runToEnd(executable("orvik-computer-use-linux"), row.arguments,
                                     {.environment = {{"DISPLAY", std::nullopt},
                                                      {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}}});
        EXPECT_EQ(result.status, row.status);
        EXPECT_EQ(result.err, row.err);
        EXPECT_EQ(result.out, row.out);
    }
    EXPECT_FALSE(std::filesystem::exists(sock));
}
#endif

TEST(ProviderCommandLine, StatusFileIsWrittenOrItsFailureReported) {
    TemporaryFolder folder;
    const auto path = folder.file("status.json");
    writeFile(path, std::string(300, '#'));
    auto result = runToEnd(executable("orvik-computer-use-macos"),
                           {"--permission-status-file", path, "ignored"});
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(readFile(path), bothGranted) << "replaced whole, with no line feed";

    result = runToEnd(executable("orvik-computer-use-macos"),
                      {"--permission-status-file", folder.file("no/such/folder/status.json")});
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.err.starts_with("failed to write permission status: ")) << result.err;
    EXPECT_TRUE(result.err.ends_with("\n"));
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
}

// Starts agent mode with a token file holding `content` and answers the
// error a request from this (unauthorized) process gets with `token`: the
// peer error means the token matched, the token error that it did not.
std::string errorForToken(const std::string& content, const std::string& token) {
    TemporaryFolder folder;
    const auto tokenPath = folder.file("token");
    writeFile(tokenPath, content);
    const auto sock = folder.file("agent.sock");
    ChildProcess provider(executable("orvik-computer-use-macos"),
                          {"--agent", sock, "--token-file", tokenPath});
    auto client = connectTo(sock);
    client.send(nlohmann::json{{"id", 1}, {"method", "handshake"}, {"token", token}}.dump() + "\n");
    const auto line = client.readLine();
    return line ? nlohmann::json::parse(*line)["error"]["message"].get<std::string>() : "no reply";
}

TEST(ProviderCommandLine, TokenFileIsTrimmedAtBothEndsOnly) {
    const std::string matched = "computer-use agent peer is not authorized";
    const std::string refused = "invalid computer-use agent token";
    EXPECT_EQ(errorForToken("abc\n", "abc"), matched);
    EXPECT_EQ(errorForToken("abc\n", "abc\n"), refused);
    EXPECT_EQ(errorForToken("\u00a0 a b\r\n", "a b"), matched);
    EXPECT_EQ(errorForToken("a b", "ab"), refused);
}

TEST(ProviderCommandLine, OnlyTheFirstTokenFileCountsAndTheSocketPathIsTakenAsGiven) {
    TemporaryFolder folder;
    writeFile(folder.file("first"), "first-token");
    writeFile(folder.file("second"), "second-token");
    // "--token-file" right after "--agent" is the socket path, created in
    // the working directory; the token comes from the path after it.
    ChildProcess provider(executable("orvik-computer-use-macos"),
                          {"--agent", "--token-file", "first", "--token-file", "second"},
                          {.workingDirectory = folder.path().string()});
    const auto sock = folder.file("--token-file");
    ASSERT_TRUE(waitForSocketFile(sock));
    auto client = connectTo(sock);
    for (const auto& [token, message] : std::vector<std::pair<std::string, std::string>>{
             {"second-token", "invalid computer-use agent token"},
             {"first-token", "computer-use agent peer is not authorized"}}) {
        client.send(nlohmann::json{{"id", 1}, {"method", "handshake"}, {"token", token}}.dump() +
                    "\n");
        const auto line = client.readLine();
        ASSERT_TRUE(line.has_value());
        EXPECT_EQ(nlohmann::json::parse(*line)["error"]["message"], message);
    }
}

} // namespace
} // namespace orvik::testing
