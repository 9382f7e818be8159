/*
 * Tests which processes may act as the peer of a connection. A simulated desktop supplies the
 * workspace's list of applications, and for some tests the process table too, while others start
 * real helper processes and look them up by pid. A peer passes when its command line carries the
 * sidecar marker and either it or its parent is a trusted host application. The last tests go from
 * an accepted socket to the pid behind it, and then to the full verdict, including the case where
 * the check itself cannot run.
 */
#include "app/server/host_process_verification.hpp"

#include "sim/desktop.hpp"
#include "support/sanitizer_runtime.hpp"
#include "support/sidecar_helper.hpp"
#include "support/temporary_folder.hpp"

#include <cstring>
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

struct PeerAuthorizationTest : ::testing::Test {
    // Must stay declared before platform, which is obtained from it.
    sim::SimDesktop desktop;
    platform::Platform platform = desktop.platform();

    bool authorized(pid_t pid) {
        return isAuthorizedPeerProcess(platform.processes, platform.workspace, pid);
    }
};

// Processes of the scene's own, beside a trusted host (pid 100): what the
// process table says decides alone, before the workspace is asked, unless the
// process carries the marker; then the workspace is asked once, about the
// process and its parent together.
TEST_F(PeerAuthorizationTest, TheProcessTableRefusesBeforeTheWorkspaceIsAsked) {
    const std::string sidecar = "node /opt/host/out/main/computer-sidecar.js --port 1";
    desktop.addApplication(application(100, "app.orviktenzel.desktop"));
    // A second trusted application, for the row in which the process is itself the host: pid 101
    // has parent 1, so only its own entry can authorize it.
    desktop.addApplication(application(101, "app.orviktenzel.desktop"));
    struct Case {
        const char* situation;
        pid_t pid;
        // Holds the command line and then the parent pid; std::nullopt in either place simulates a
        // read that finds the process gone.
        sim::SimProcess process;
        bool authorized;
        // 0 means that the process table settled the matter alone. A row with 1 shows that the
        // process and its parent shared a single lookup, even when neither was listed.
        long workspaceLookups;
    };
    // Rows 200 and 204 have the same trusted parent and differ only in the script name, so the
    // missing marker alone causes the refusal. Row 209 has the marker but no parent left to read,
    // and is refused with 0 lookups: both reads must succeed before the workspace is asked.
    for (const auto& c : std::vector<Case>{
             {"a child of the host", 200, {sidecar, 100}, true, 1},
             {"the host itself, orphaned", 101, {sidecar, 1}, true, 1},
             {"a child of no one trusted", 201, {sidecar, 300}, false, 1},
             {"an orphan", 202, {sidecar, 1}, false, 1},
             {"the first process's sibling", 203, {sidecar, 0}, false, 1},
             {"without the marker", 204, {"node /opt/host/out/main/other.js", 100}, false, 0},
             {"the marker in another case", 205, {"/OUT/MAIN/COMPUTER-SIDECAR.JS", 100}, false, 0},
             {"a command line that is not UTF-8", 206, {sidecar + "\xff", 100}, false, 0},
             {"an empty command line (a zombie's)", 207, {"", 100}, false, 0},
             {"gone", 208, {std::nullopt, std::nullopt}, false, 0},
             {"gone between the two reads", 209, {sidecar, std::nullopt}, false, 0},
         }) {
        SCOPED_TRACE(c.situation);
        desktop.setProcess(c.pid, c.process);
        // The desktop's counter runs on across rows, so each row compares the difference and not
        // the total.
        const long before = desktop.workspaceLookups();
        EXPECT_EQ(authorized(c.pid), c.authorized);
        EXPECT_EQ(desktop.workspaceLookups() - before, c.workspaceLookups);
    }
}

TEST_F(PeerAuthorizationTest, SidecarIsAuthorizedThroughItsTrustedParent) {
    SidecarHelper sidecar;
    // The test process is the helper's parent but is not listed as an application yet. Listing it
    // below is the only change between the two answers.
    EXPECT_FALSE(authorized(sidecar.pid())) << "parent not yet trusted";
    desktop.addApplication(application(::getpid(), "app.orviktenzel.desktop"));
    EXPECT_TRUE(authorized(sidecar.pid()));
}

TEST_F(PeerAuthorizationTest, ParentMustCarryAHostBundleIdentifier) {
    SidecarHelper sidecar;
    // The binding named authorized hides the fixture's method of that name inside the loop, which
    // is why the body calls isAuthorizedPeerProcess directly.
    for (const auto& [bundleId, authorized] : std::vector<std::pair<std::string, bool>>{
             {"app.orviktenzel.desktop.dev.nightly", true},
             {"com.github.Electron", true},
             {"app.orviktenzel.desktopx", false},
             {"app.orviktenzel.desktop.helper", false},
             {"com.example.terminal", false},
         }) {
        SCOPED_TRACE(bundleId);
        // A new desktop for each row: all rows use this process's pid, and a trusted entry left
        // from an earlier row could authorize a later one.
        sim::SimDesktop scene;
        scene.addApplication(application(::getpid(), bundleId));
        auto platform = scene.platform();
        EXPECT_EQ(isAuthorizedPeerProcess(platform.processes, platform.workspace, sidecar.pid()),
                  authorized);
    }
}

TEST_F(PeerAuthorizationTest, SidecarThatIsItselfTheHostIsAuthorized) {
    SidecarHelper sidecar;
    // Lists the helper alone and not its parent, so the answer rests on the helper's own entry.
    desktop.addApplication(application(sidecar.pid(), "app.orviktenzel.desktop"));
    EXPECT_TRUE(authorized(sidecar.pid()));
}

TEST_F(PeerAuthorizationTest, ProcessWithoutTheSidecarMarkerIsNeverAuthorized) {
    SidecarHelper other(SidecarHelper::CommandLine::withoutSidecarMarker);
    desktop.addApplication(application(::getpid(), "app.orviktenzel.desktop"));
    // Both the helper and its parent are now listed as trusted, the strongest case without the
    // marker, and it must still fail.
    desktop.addApplication(application(other.pid(), "app.orviktenzel.desktop"));
    EXPECT_FALSE(authorized(other.pid()));
    // The trusted host itself, without the marker, is not the sidecar either.
    EXPECT_FALSE(authorized(::getpid()));
}

// Once the sidecar has ended and been reaped, the workspace still listing
// its process does not authorize it.
TEST_F(PeerAuthorizationTest, ASidecarThatHasEndedIsRefused) {
    pid_t gone = 0;
    {
        SidecarHelper helper;
        gone = helper.pid();
        desktop.addApplication(application(gone, "app.orviktenzel.desktop"));
        // Shows that the entry does authorize the helper while it runs, so the refusal after the
        // block can only come from its end.
        EXPECT_TRUE(authorized(gone));
    }
    EXPECT_FALSE(authorized(gone));
}

// A listening socket in a folder of its own, and the server's ends of the
// connections a sidecar helper makes to it.
class SidecarConnections {
  public:
    SidecarConnections() {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, path_.c_str());
        // Reports with ADD_FAILURE because a constructor cannot use the fatal assertions, which
        // return from the function; the test goes on and fails at its own checks.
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
        // Connecting before accepting works on one thread: the listener's backlog of 8 completes
        // the connection, which then waits for accept4.
        clientEnd = sidecar.connect(path_);
        accepted_.push_back(::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC));
        // A failed accept4 comes back as -1, so callers check for a value of at least 0 before
        // they use it.
        return accepted_.back();
    }

  private:
    // The order of these members matters: path_ is built from folder_, and listener_ must be open
    // before the constructor body binds it. Destruction runs the other way, so the folder outlives
    // the socket.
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
    // The system records the credentials when connect is called, so the answer is the helper,
    // although the test holds the client's end as well.
    EXPECT_EQ(peerProcessId(accepted), sidecar.pid());
    // Seen from the client's end, the peer is the process that called listen, which is this one.
    EXPECT_EQ(peerProcessId(connections[0].fd()), ::getpid());
}

// Every descriptor this process may open taken (its limit lowered to a few
// hundred first), for as long as it lives.
class FullDescriptorTable {
  public:
    FullDescriptorTable() {
        ::getrlimit(RLIMIT_NOFILE, &saved_);
        rlimit lowered = saved_;
        // Only the soft limit is lowered, and never raised: 1024 becomes 256, while 100 stays 100.
        // The hard limit is kept, so the destructor can restore the saved value without
        // privileges.
        lowered.rlim_cur = std::min<rlim_t>(saved_.rlim_cur, 256);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        // Duplicates standard error until dup fails. With the limit lowered first, this takes a
        // few hundred calls at most instead of possibly a great many.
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

// With no descriptor left the check cannot read the process table: the sidecar
// and a stranger alike are "unavailable", never refused, and judged once
// descriptors are back.
TEST_F(PeerAuthorizationTest, ACheckWithoutDescriptorsIsUnavailableNotARefusal) {
    if (orvik::testing::sanitizerRuntimeNeedsDescriptors)
        GTEST_SKIP() << "the sanitizer runtime cannot run at the descriptor limit";
    // Makes this process a trusted parent, so that the sidecar can pass later; the stranger lacks
    // the marker and is refused even so.
    desktop.addApplication(application(::getpid(), "app.orviktenzel.desktop"));
    SidecarConnections server;
    SidecarHelper sidecar;
    SidecarHelper stranger(SidecarHelper::CommandLine::withoutSidecarMarker);
    std::vector<orvik::testing::ClientSocket> sidecarEnd, strangerEnd;
    // Both connections are accepted before the table is filled, because accepting needs a free
    // descriptor too.
    const int fromSidecar = server.accept(sidecar, sidecarEnd);
    const int fromStranger = server.accept(stranger, strangerEnd);
    ASSERT_GE(fromSidecar, 0);
    ASSERT_GE(fromStranger, 0);
    {
        // Needs a name to live until the closing brace; an unnamed temporary would give the
        // descriptors back before the checks run.
        const FullDescriptorTable full;
        EXPECT_EQ(checkPeerProcess(platform.processes, platform.workspace, fromSidecar),
                  core::PeerCheck::unavailable);
        EXPECT_EQ(checkPeerProcess(platform.processes, platform.workspace, fromStranger),
                  core::PeerCheck::unavailable);
    }
    // The same two descriptors are checked again, now with different answers: being unavailable
    // was a passing state and was not remembered against either peer.
    EXPECT_EQ(checkPeerProcess(platform.processes, platform.workspace, fromSidecar),
              core::PeerCheck::authorized);
    EXPECT_EQ(checkPeerProcess(platform.processes, platform.workspace, fromStranger),
              core::PeerCheck::refused);
}

} // namespace
} // namespace orvik::app
