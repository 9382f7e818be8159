#include "app/entry/entry_point.hpp"

#include "sim/desktop.hpp"
#include "support/sidecar_helper.hpp"
#include "support/temporary_folder.hpp"

#include <cstdlib>
#include <deque>
#include <fstream>
#include <future>
#include <gtest/gtest.h>

namespace orvik::app {
namespace {

constexpr const char* engineVariable = "ORVIK_COMPUTER_USE_SCK_SCREENSHOTS";

TEST(EntryPoint, OnlyAgentModeSelectsTheScreenCaptureFramework) {
    orvik::testing::TemporaryFolder folder;
    ::setenv(engineVariable, "0", 1);
    sim::SimDesktop statusDesktop;
    EXPECT_EQ(
        runProvider({"--permission-status-file", folder.file("status")}, statusDesktop.platform()),
        0);
    EXPECT_STREQ(std::getenv(engineVariable), "0");

    // Connection threads may outlive the test by a moment; the desktop stays.
    static std::deque<sim::SimDesktop> desktops;
    auto& desktop = desktops.emplace_back();
    platform::RunningApplication host;
    host.pid = ::getpid();
    host.bundleIdentifier = "app.orviktenzel.desktop";
    desktop.addApplication(host);
    std::ofstream(folder.file("token")) << "entry-token\n";
    const auto socketPath = folder.file("agent.sock");
    // Started first: the provider sets the variable while it starts, and
    // starting a process reads the environment.
    orvik::testing::SidecarHelper sidecar;
    auto status = std::async(std::launch::async, [&] {
        return runProvider({"--agent", socketPath, "--token-file", folder.file("token")},
                           desktop.platform());
    });
    auto connections = sidecar.connect(socketPath);
    connections[0].send(R"({"id":1,"method":"terminate","token":"entry-token"})"
                        "\n");
    ASSERT_EQ(status.wait_for(orvik::testing::generousWait), std::future_status::ready);
    EXPECT_EQ(status.get(), 0);
    // Read only once the provider has ended: the environment has no lock of its own.
    EXPECT_STREQ(std::getenv(engineVariable), "1");
    ::unsetenv(engineVariable);
}

} // namespace
} // namespace orvik::app
