#include "app/runtime/agent_runtime.hpp"

#include "runloop/run_loop.hpp"
#include "sim/desktop.hpp"
#include "support/sidecar_helper.hpp"
#include "support/temporary_folder.hpp"

#include <deque>
#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace orvik::app {
namespace {

using orvik::testing::generousWait;
using namespace std::chrono_literals;

const std::string runtimeToken = "runtime-token";

// Connection threads of a runtime can outlive a test by a moment, and they
// use the desktop; so desktops live until the test program ends.
sim::SimDesktop& desktopForTheRestOfTheRun() {
    static std::mutex mutex;
    static std::deque<sim::SimDesktop> desktops;
    std::lock_guard lock(mutex);
    return desktops.emplace_back();
}

struct RuntimeTest : ::testing::Test {
    orvik::testing::TemporaryFolder folder;
    std::string socketPath = folder.file("agent.sock");
    sim::SimDesktop& desktop = desktopForTheRestOfTheRun();
    std::shared_ptr<AgentRuntime> runtime;
    std::future<int> exitStatus;

    // Runs the main loop on a thread of its own, as the process's main thread would.
    void launch(std::chrono::nanoseconds deadline, const std::string& path) {
        runtime = std::make_shared<AgentRuntime>(desktop.platform(), path, runtimeToken, deadline);
        desktop.runLoop().setDelegate(runtime);
        exitStatus = std::async(std::launch::async, [this] { return desktop.runLoop().run(); });
    }
    void launch(std::chrono::nanoseconds deadline) { launch(deadline, socketPath); }
    bool ended(std::chrono::milliseconds patience = generousWait) {
        return exitStatus.wait_for(patience) == std::future_status::ready;
    }
    void TearDown() override {
        if (exitStatus.valid() && !ended(0ms)) {
            desktop.runLoop().postToMain([this] { desktop.runLoop().terminate(); });
            ended();
        }
    }
};

std::string handshake(int id) {
    return nlohmann::json{{"id", id}, {"method", "handshake"}, {"token", runtimeToken}}.dump() +
           "\n";
}

TEST_F(RuntimeTest, EndsAtTheDeadlineWhenNobodyClaimsTheSession) {
    launch(200ms);
    ASSERT_TRUE(ended());
    EXPECT_EQ(exitStatus.get(), 0);
    EXPECT_TRUE(std::filesystem::is_socket(socketPath)) << "the socket file stays on disk";
}

TEST_F(RuntimeTest, ClaimDisarmsTheDeadlineAndTheSessionsEndEndsTheProcess) {
    platform::RunningApplication host;
    host.pid = ::getpid();
    host.bundleIdentifier = "app.orviktenzel.desktop";
    desktop.addApplication(host);
    orvik::testing::SidecarHelper sidecar;
    const auto deadline = 300ms;
    // The deadline runs on the main thread: holding that thread until the
    // claim is in keeps the deadline from running first, however slowly the
    // sidecar and the host check come up. Posted before the loop starts, the
    // hold runs right after launching has finished, when the deadline has
    // just been armed; it ends once the deadline is due.
    std::promise<void> claimIsIn;
    desktop.runLoop().postToMain([held = claimIsIn.get_future().share(), deadline] {
        const auto due = std::chrono::steady_clock::now() + deadline;
        held.wait();
        std::this_thread::sleep_until(due + 20ms);
    });
    launch(deadline);
    auto connections = sidecar.connect(socketPath);
    connections[0].send(handshake(1));
    const auto answer = connections[0].readLine();
    claimIsIn.set_value();
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(nlohmann::json::parse(*answer)["ok"], true) << *answer;
    // Due timed work runs before posted work, so when this runs the deadline
    // has had its turn.
    auto afterTheDeadline = std::make_shared<std::promise<void>>();
    auto reached = afterTheDeadline->get_future();
    desktop.runLoop().postToMain([afterTheDeadline] { afterTheDeadline->set_value(); });
    EXPECT_EQ(reached.wait_for(generousWait), std::future_status::ready)
        << "the claim disarmed the deadline";
    EXPECT_FALSE(ended(0ms));
    connections[0].close();
    ASSERT_TRUE(ended());
    EXPECT_EQ(exitStatus.get(), 0);
}

TEST_F(RuntimeTest, ABindFailureEndsAtOnceWithoutWaitingForTheDeadline) {
    launch(1h, folder.file(std::string(104 - folder.path().string().size() - 1, 'p')));
    ASSERT_TRUE(ended());
    EXPECT_EQ(exitStatus.get(), 0);
}

TEST_F(RuntimeTest, TerminateStopsTheListenerAndLeavesTheSocketFile) {
    platform::RunningApplication host;
    host.pid = ::getpid();
    host.bundleIdentifier = "app.orviktenzel.desktop";
    desktop.addApplication(host);
    launch(1h);
    orvik::testing::SidecarHelper sidecar;
    auto connections = sidecar.connect(socketPath);
    connections[0].send(
        nlohmann::json{{"id", 9}, {"method", "terminate"}, {"token", runtimeToken}}.dump() + "\n");
    ASSERT_TRUE(ended());
    EXPECT_EQ(exitStatus.get(), 0);
    EXPECT_TRUE(std::filesystem::is_socket(socketPath));
    EXPECT_THROW(orvik::testing::connectTo(socketPath, 0ms), std::runtime_error)
        << "nobody listens on it any more";
}

} // namespace
} // namespace orvik::app
