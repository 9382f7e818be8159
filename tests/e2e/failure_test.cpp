#include "desktop/x_tools.hpp"
#include "e2e/end_to_end_test.hpp"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>

namespace orvik::e2e {
namespace {

using FailureTest = EndToEndTest;

// Continues a stopped process however the test ends.
struct Continued {
    pid_t pid;
    ~Continued() { ::kill(pid, SIGCONT); }
};

TEST_F(FailureTest, AStoppedApplicationCostsABoundedTimeAndAnswersAgainOnceContinued) {
    auto zenity = startApplication({"zenity", "--entry", "--title=Stopped"}, "text");
    const auto query = pidQuery(zenity->pid());
    expectGoldenOutline(observe(query), "zenity_stopped");

    ASSERT_EQ(::kill(zenity->pid(), SIGSTOP), 0);
    {
        const Continued continued{zenity->pid()};
        const auto started = std::chrono::steady_clock::now();
        const auto reply = provider.call("getAppState", {{"app", query}, {"noScreenshot", true}});
        const auto spent = std::chrono::steady_clock::now() - started;
        ASSERT_NE(reply, json("no reply"));
        // Each call to the stopped application may wait out its timeout
        // until it is paused; a loaded machine adds to it.
        EXPECT_LT(spent, std::chrono::seconds(15)) << reply.dump();
        // A stopped application cannot tell its state: anything shown would be old.
        EXPECT_EQ(reply["ok"], false) << reply.dump().substr(0, 2000);
    }
    const auto again = observe(query);
    expectGoldenOutline(again, "zenity_stopped");
}

TEST_F(FailureTest, AnApplicationThatExitedGivesErrorsNotItsLastState) {
    auto zenity = startApplication({"zenity", "--entry", "--title=Exiting"}, "text");
    const auto query = pidQuery(zenity->pid());
    const auto state = observe(query);
    expectGoldenOutline(state, "zenity_exiting");
    const auto field = findLine(treeOf(state), "^text field");
    ASSERT_TRUE(field) << treeOf(state);

    ASSERT_EQ(::kill(zenity->pid(), SIGKILL), 0);
    ASSERT_TRUE(zenity->waitForExit());
    // The application is resolved before any of its elements is touched, so
    // a gone process is refused as a whole, for actions and observations.
    const json gone{{"code", "app_not_found"}, {"message", "app '" + query + "' not found"}};
    EXPECT_EQ(provider.call("setValue", {{"app", query},
                                         {"elementIndex", field->index},
                                         {"value", "late"},
                                         {"noScreenshot", true}})["error"],
              gone);
    EXPECT_EQ(provider.call("getAppState", {{"app", query}, {"noScreenshot", true}})["error"],
              gone);
}

// A GTK application started without its accessibility bridge shows a window
// and no accessible one: the error says what to check on this desktop, not
// on another.
TEST_F(FailureTest, AnApplicationWithoutAccessibilityGetsThisDesktopsAdvice) {
    auto options = insideSession(desktop);
    options.environment["NO_AT_BRIDGE"] = "1";
    testing::ChildProcess zenity("zenity", {"--info", "--title=Unbridged"}, options);
    ASSERT_TRUE(desktop_test::eventually([&] {
        try {
            return desktop_test::clientWindowOf(desktop, zenity.pid()) != 0;
        } catch (const std::exception&) {
            return false;
        }
    }));
    const auto reply =
        provider.call("getAppState", {{"app", pidQuery(zenity.pid())}, {"noScreenshot", true}});
    ASSERT_EQ(reply["ok"], false) << reply.dump();
    EXPECT_EQ(reply["error"]["code"], "permission_denied");
    const auto message = reply["error"]["message"].get<std::string>();
    EXPECT_NE(message.find("accessibility bus"), std::string::npos) << message;
    EXPECT_EQ(message.find("macOS"), std::string::npos) << message;
}

// A sidecar whose parent is a child of the trusted host, not the host itself:
// the child inherits the launch variables but they do not name it.
constexpr const char* untrustedParent = R"(import subprocess, sys
sys.exit(subprocess.run([sys.executable, "-c"] + sys.argv[1:]).returncode)
)";
constexpr const char* sidecarClient = R"(import socket, sys
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
s.connect(sys.argv[2])
s.sendall(sys.argv[3].encode() + b"\n")
print(s.makefile().readline(), end="")
)";

TEST_F(FailureTest, ASidecarWhoseParentIsNotTheHostIsRefused) {
    const json handshake{{"id", 1}, {"method", "handshake"}, {"token", provider.token()}};
    const auto done = testing::runToEnd("python3", {"-c", untrustedParent, sidecarClient,
                                                    "/tmp/orvik-host/out/main/computer-sidecar.js",
                                                    provider.socketPath(), handshake.dump()});
    ASSERT_EQ(done.status, 0) << done.err;
    EXPECT_EQ(json::parse(done.out),
              json::parse(R"({"id": 1, "ok": false, "error": {"code": "permission_denied",
                "message": "computer-use agent peer is not authorized"}})"));
    // The trusted sidecar's session goes on.
    EXPECT_EQ(provider.call("handshake")["ok"], true);
}

} // namespace
} // namespace orvik::e2e
