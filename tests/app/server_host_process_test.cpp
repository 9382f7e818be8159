#include "app/server/host_process_verification.hpp"

#include "sim/desktop.hpp"
#include "support/sidecar_helper.hpp"
#include "support/temporary_folder.hpp"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvik::app {
namespace {

using orvik::testing::SidecarHelper;

platform::RunningApplication application(pid_t pid, std::string bundleId) {
    platform::RunningApplication app;
    app.pid = pid;
    app.bundleIdentifier = std::move(bundleId);
    return app;
}

TEST(HostProcess, ReadsFieldsOfALiveProcessThroughTheStatusTool) {
    const auto command = processField(::getpid(), "command=");
    ASSERT_TRUE(command.has_value());
    EXPECT_NE(command->find("app_tests"), std::string::npos) << *command;
    EXPECT_TRUE(command->ends_with("\n")) << "the output is taken unchanged";
    EXPECT_EQ(parentProcessId(::getpid()),
              ::getppid() >= 2 ? std::optional(::getppid()) : std::nullopt);
}

TEST(HostProcess, AProcessThatHasEndedHasNoFields) {
    pid_t gone = 0;
    {
        SidecarHelper helper;
        gone = helper.pid();
    } // the helper has ended and been reaped
    EXPECT_EQ(processField(gone, "command="), std::nullopt);
    EXPECT_EQ(parentProcessId(gone), std::nullopt);
}

struct PeerAuthorizationTest : ::testing::Test {
    sim::SimDesktop desktop;
    platform::Workspace& workspace = desktop.platform().workspace;
};

TEST_F(PeerAuthorizationTest, SidecarIsAuthorizedThroughItsTrustedParent) {
    SidecarHelper sidecar;
    EXPECT_FALSE(isAuthorizedPeerProcess(workspace, sidecar.pid())) << "parent not yet trusted";
    desktop.addApplication(application(::getpid(), "app.orviktenzel.desktop"));
    EXPECT_TRUE(isAuthorizedPeerProcess(workspace, sidecar.pid()));
}

// A display width in the environment makes the status tool cut long command
// lines short, even into a pipe; the sidecar's marker comes last on its line.
TEST_F(PeerAuthorizationTest, AWidthInTheEnvironmentDoesNotCutTheHostCheckShort) {
    SidecarHelper sidecar;
    desktop.addApplication(application(::getpid(), "app.orviktenzel.desktop"));
    const char* inherited = std::getenv("COLUMNS");
    const std::optional<std::string> saved =
        inherited ? std::optional<std::string>(inherited) : std::nullopt;
    ::setenv("COLUMNS", "40", 1);
    const auto command = processField(sidecar.pid(), "command=");
    const bool authorized = isAuthorizedPeerProcess(workspace, sidecar.pid());
    if (saved)
        ::setenv("COLUMNS", saved->c_str(), 1);
    else
        ::unsetenv("COLUMNS");
    ASSERT_TRUE(command.has_value());
    EXPECT_NE(command->find("/out/main/computer-sidecar.js"), std::string::npos) << *command;
    EXPECT_TRUE(authorized);
}

TEST_F(PeerAuthorizationTest, ParentMustCarryAHostBundleIdentifier) {
    SidecarHelper sidecar;
    for (const auto& [bundleId, authorized] : std::vector<std::pair<std::string, bool>>{
             {"app.orviktenzel.desktop.dev.nightly", true},
             {"com.github.Electron", true},
             {"app.orviktenzel.desktopx", false},
             {"app.orviktenzel.desktop.helper", false},
             {"com.example.terminal", false},
         }) {
        SCOPED_TRACE(bundleId);
        sim::SimDesktop scene;
        scene.addApplication(application(::getpid(), bundleId));
        EXPECT_EQ(isAuthorizedPeerProcess(scene.platform().workspace, sidecar.pid()), authorized);
    }
}

TEST_F(PeerAuthorizationTest, SidecarThatIsItselfTheHostIsAuthorized) {
    SidecarHelper sidecar;
    desktop.addApplication(application(sidecar.pid(), "app.orviktenzel.desktop"));
    EXPECT_TRUE(isAuthorizedPeerProcess(workspace, sidecar.pid()));
}

TEST_F(PeerAuthorizationTest, ProcessWithoutTheSidecarMarkerIsNeverAuthorized) {
    SidecarHelper other(SidecarHelper::CommandLine::withoutSidecarMarker);
    desktop.addApplication(application(::getpid(), "app.orviktenzel.desktop"));
    desktop.addApplication(application(other.pid(), "app.orviktenzel.desktop"));
    EXPECT_FALSE(isAuthorizedPeerProcess(workspace, other.pid()));
    // The trusted host itself, without the marker, is not the sidecar either.
    EXPECT_FALSE(isAuthorizedPeerProcess(workspace, ::getpid()));
}

TEST_F(PeerAuthorizationTest, PeerCredentialsNameTheConnectingProcess) {
    orvik::testing::TemporaryFolder folder;
    const auto path = folder.file("peer.sock");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 8), 0);
    SidecarHelper sidecar;
    auto connections = sidecar.connect(path);
    const int accepted = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    ASSERT_GE(accepted, 0);
    EXPECT_EQ(peerProcessId(accepted), sidecar.pid());
    EXPECT_EQ(peerProcessId(connections[0].fd()), ::getpid());
    ::close(accepted);
    ::close(listener);
}

} // namespace
} // namespace orvik::app
