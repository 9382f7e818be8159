#include "app/server/host_process_verification.hpp"

#include "sim/desktop.hpp"
#include "support/sanitizer_runtime.hpp"
#include "support/sidecar_helper.hpp"
#include "support/temporary_folder.hpp"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <vector>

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

// A listening socket in a folder of its own, and the server's ends of the
// connections a sidecar helper makes to it.
class SidecarConnections {
  public:
    SidecarConnections() {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path_.c_str());
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 8) != 0)
            ADD_FAILURE() << "cannot listen at " << path_;
    }
    ~SidecarConnections() {
        for (int fd : accepted_)
            ::close(fd);
        ::close(listener_);
    }
    SidecarConnections(const SidecarConnections&) = delete;
    SidecarConnections& operator=(const SidecarConnections&) = delete;

    // The server's end of a new connection from `sidecar`; `clientEnd` keeps its end open.
    int accept(SidecarHelper& sidecar, std::vector<orvik::testing::ClientSocket>& clientEnd) {
        clientEnd = sidecar.connect(path_);
        accepted_.push_back(::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC));
        return accepted_.back();
    }

  private:
    orvik::testing::TemporaryFolder folder_;
    std::string path_ = folder_.file("peer.sock");
    int listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::vector<int> accepted_;
};

TEST_F(PeerAuthorizationTest, PeerCredentialsNameTheConnectingProcess) {
    SidecarConnections server;
    SidecarHelper sidecar;
    std::vector<orvik::testing::ClientSocket> connections;
    const int accepted = server.accept(sidecar, connections);
    ASSERT_GE(accepted, 0);
    EXPECT_EQ(peerProcessId(accepted), sidecar.pid());
    EXPECT_EQ(peerProcessId(connections[0].fd()), ::getpid());
}

// Every descriptor this process may open taken (its limit lowered to a few
// hundred first), for as long as it lives.
class FullDescriptorTable {
  public:
    FullDescriptorTable() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        lowered.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 256);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        for (int fd; (fd = ::dup(STDERR_FILENO)) >= 0;)
            held_.push_back(fd);
    }
    ~FullDescriptorTable() {
        for (int fd : held_)
            ::close(fd);
        ::setrlimit(RLIMIT_NOFILE, &saved_);
    }
    FullDescriptorTable(const FullDescriptorTable&) = delete;
    FullDescriptorTable& operator=(const FullDescriptorTable&) = delete;

  private:
    rlimit saved_{};
    std::vector<int> held_;
};

// With no descriptor left the check cannot run the status tool: the sidecar
// and a stranger alike are "unavailable", never refused, and judged once
// descriptors are back.
TEST_F(PeerAuthorizationTest, ACheckWithoutDescriptorsIsUnavailableNotARefusal) {
    if (orvik::testing::sanitizerRuntimeNeedsDescriptors)
        GTEST_SKIP() << "the sanitizer runtime cannot run at the descriptor limit";
    desktop.addApplication(application(::getpid(), "app.orviktenzel.desktop"));
    SidecarConnections server;
    SidecarHelper sidecar;
    SidecarHelper stranger(SidecarHelper::CommandLine::withoutSidecarMarker);
    std::vector<orvik::testing::ClientSocket> sidecarEnd, strangerEnd;
    const int fromSidecar = server.accept(sidecar, sidecarEnd);
    const int fromStranger = server.accept(stranger, strangerEnd);
    ASSERT_GE(fromSidecar, 0);
    ASSERT_GE(fromStranger, 0);
    {
        const FullDescriptorTable full;
        EXPECT_EQ(checkPeerProcess(workspace, fromSidecar), core::PeerCheck::unavailable);
        EXPECT_EQ(checkPeerProcess(workspace, fromStranger), core::PeerCheck::unavailable);
    }
    EXPECT_EQ(checkPeerProcess(workspace, fromSidecar), core::PeerCheck::authorized);
    EXPECT_EQ(checkPeerProcess(workspace, fromStranger), core::PeerCheck::refused);
}

} // namespace
} // namespace orvik::app
