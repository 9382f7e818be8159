#include "app/server/socket_listener.hpp"

#include "core/session/accept_failure.hpp"
#include "core/wire/provider_error.hpp"
#include "support/sanitizer_runtime.hpp"
#include "support/socket_client.hpp"
#include "support/temporary_folder.hpp"

#include <condition_variable>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

namespace orvik::app {
namespace {

using orvik::testing::ClientSocket;
using orvik::testing::connectTo;
using orvik::testing::generousWait;

// What the listener's callbacks and the stand-in provider saw. Shared with
// the listener's threads, which may outlive a test by a moment.
struct Observed {
    std::mutex mutex;
    std::condition_variable changed;
    int claimed = 0;
    int closed = 0;
    int terminations = 0;
    bool slowRequestEntered = false;
    bool slowRequestReleased = false;
    // How many of the next threads the listener asks for cannot be created.
    int threadRefusals = 0;
    // Threads the listener started that have not returned yet: each
    // connection's reader and each owner's hang-up monitor.
    int threadsRunning = 0;

    template <typename Predicate> bool waitFor(Predicate predicate) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, generousWait, [&] { return predicate(*this); });
    }
    template <typename Change> void update(Change change) {
        {
            std::lock_guard lock(mutex);
            change(*this);
        }
        changed.notify_all();
    }
    int get(int Observed::*field) {
        std::lock_guard lock(mutex);
        return this->*field;
    }
};

const std::string listenerToken = "listener-token";

std::string requestLine(int id, const std::string& method,
                        const std::string& withToken = listenerToken) {
    return nlohmann::json{{"id", id}, {"method", method}, {"token", withToken}}.dump() + "\n";
}

// Standard error of this process goes to a file while this lives.
class CapturedStandardError {
  public:
    CapturedStandardError() : saved_(::dup(STDERR_FILENO)) {
        const int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~CapturedStandardError() {
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
    }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    std::string text() const {
        std::ifstream file(path_);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

  private:
    orvik::testing::TemporaryFolder folder_;
    std::string path_ = folder_.file("stderr");
    int saved_;
};

struct ListenerTest : ::testing::Test {
    orvik::testing::TemporaryFolder folder;
    std::string socketPath = folder.file("agent.sock");
    std::shared_ptr<Observed> observed = std::make_shared<Observed>();
    // What the peer checks answer, one after another; the last one repeats.
    std::vector<core::PeerCheck> peerChecks{core::PeerCheck::authorized};
    std::chrono::milliseconds unauthorizedPeerPatience = std::chrono::seconds(5);
    std::function<void(std::chrono::milliseconds)> pauseAccepting =
        SocketListener::Configuration{}.pauseAccepting;
    std::shared_ptr<SocketListener> listener;

    void startListener() {
        bindListener();
        listener->start();
    }
    void bindListener() {
        listener = SocketListener::create({
            .socketPath = socketPath,
            .token = listenerToken,
            .onSessionClaimed = [o = observed] { o->update([](Observed& s) { ++s.claimed; }); },
            .onSessionClosed = [o = observed] { o->update([](Observed& s) { ++s.closed; }); },
            .requestTermination =
                [o = observed] { o->update([](Observed& s) { ++s.terminations; }); },
            .provider = [o = observed](const std::string& method,
                                       const core::Params&) -> nlohmann::json {
                if (method == "slow") {
                    // Blocks inside the provider until the test lets it go.
                    o->update([](Observed& s) { s.slowRequestEntered = true; });
                    o->waitFor([](Observed& s) { return s.slowRequestReleased; });
                    return {{"slow", true}};
                }
                if (method != "handshake")
                    throw core::ProviderError::coded(core::ErrorCode::invalidArgument,
                                                     "unknown method '" + method + "'");
                return {{"provider", "stand-in"}};
            },
            .checkPeer =
                [checks = std::make_shared<std::vector<core::PeerCheck>>(peerChecks)](int) {
                    const auto check = checks->front();
                    if (checks->size() > 1)
                        checks->erase(checks->begin());
                    return check;
                },
            .unauthorizedPeerPatience = unauthorizedPeerPatience,
            .startThread =
                [o = observed](std::function<void()> work) {
                    bool refuse = false;
                    o->update([&](Observed& s) {
                        refuse = s.threadRefusals > 0;
                        s.threadRefusals -= refuse ? 1 : 0;
                    });
                    if (refuse)
                        throw std::system_error(
                            std::make_error_code(std::errc::resource_unavailable_try_again));
                    o->update([](Observed& s) { ++s.threadsRunning; });
                    startDetachedThread([o, work = std::move(work)] {
                        work();
                        o->update([](Observed& s) { --s.threadsRunning; });
                    });
                },
            .pauseAccepting = pauseAccepting,
        });
        listener->bindSocket();
    }
    void TearDown() override {
        observed->update([](Observed& s) { s.slowRequestReleased = true; });
        if (listener)
            listener->stop();
    }

    nlohmann::json exchange(ClientSocket& client, const std::string& line) {
        client.send(line);
        auto answer = client.readLine();
        if (!answer)
            return nullptr;
        return nlohmann::json::parse(*answer);
    }
};

TEST_F(ListenerTest, HangupOfTheOnlyOwnerClosesTheSessionWhileItsRequestStillRuns) {
    startListener();
    auto owner = connectTo(socketPath);
    owner.send(requestLine(1, "slow"));
    ASSERT_TRUE(observed->waitFor([](Observed& s) { return s.slowRequestEntered; }));
    EXPECT_EQ(observed->get(&Observed::claimed), 1);
    owner.close();
    ASSERT_TRUE(observed->waitFor([](Observed& s) { return s.closed == 1; }));
    std::lock_guard lock(observed->mutex);
    EXPECT_FALSE(observed->slowRequestReleased) << "the request was still inside the provider";
}

TEST_F(ListenerTest, AnOwnerThatHalfClosesGetsItsLastReplyBeforeTheSessionCloses) {
    startListener();
    auto owner = connectTo(socketPath);
    owner.send(requestLine(1, "slow"));
    owner.shutdownSending();
    ASSERT_TRUE(observed->waitFor([](Observed& s) { return s.slowRequestEntered; }));
    // That the hang-up monitor ignores a half-close is shown in its own tests;
    // here the session must still be open when the request returns.
    EXPECT_EQ(observed->get(&Observed::closed), 0) << "a half-close is not a hang-up";
    observed->update([](Observed& s) { s.slowRequestReleased = true; });
    EXPECT_EQ(nlohmann::json::parse(owner.readLine().value_or("null"))["id"], 1);
    // The reader then sees the end of input and the session closes as usual.
    EXPECT_TRUE(owner.waitForEndOfInput());
    EXPECT_TRUE(observed->waitFor([](Observed& s) { return s.closed == 1; }));
}

// The lowest descriptor number this process can open next.
int lowestFreeDescriptor() {
    const int probe = ::dup(STDIN_FILENO);
    ::close(probe);
    return probe;
}

TEST_F(ListenerTest, AtTheDescriptorLimitAcceptPausesOncePerLineAndServesOnceFreed) {
    if (orvik::testing::sanitizerRuntimeNeedsDescriptors)
        GTEST_SKIP() << "the sanitizer runtime cannot run at the descriptor limit";
    CapturedStandardError standardError;
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    // The limit is put back however the test ends.
    const auto restore =
        std::shared_ptr<void>(nullptr, [&](void*) { ::setrlimit(RLIMIT_NOFILE, &saved); });
    std::mutex pausesMutex;
    std::vector<std::chrono::milliseconds> pauses;
    // Each pause is taken on the accept thread; the third frees descriptors.
    pauseAccepting = [&](std::chrono::milliseconds pause) {
        std::lock_guard lock(pausesMutex);
        pauses.push_back(pause);
        if (pauses.size() == 3)
            ::setrlimit(RLIMIT_NOFILE, &saved);
    };
    ClientSocket client(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    ASSERT_GE(client.fd(), 0);
    bindListener();
    // From here on no descriptor can be opened, so every accept fails (the
    // system reserves the accepted descriptor before it waits for a peer).
    const rlimit full{static_cast<rlim_t>(lowestFreeDescriptor()), saved.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &full), 0);
    listener->start();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    ASSERT_EQ(::connect(client.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address),
              0);

    EXPECT_EQ(exchange(client, requestLine(1, "handshake"))["ok"], true);
    std::lock_guard lock(pausesMutex);
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(3, core::acceptRetryPause));
    const std::string failure = "computer-use socket accept failed: Too many open files\n";
    std::string expected;
    for (int i = 0; i < 3; ++i)
        expected += failure;
    EXPECT_EQ(standardError.text(), expected) << "one line per pause, not a spin";
}

TEST_F(ListenerTest, SessionIsClaimedOnceAndClosesWithItsLastOwner) {
    startListener();
    auto first = connectTo(socketPath);
    auto second = connectTo(socketPath);
    EXPECT_EQ(exchange(first, requestLine(1, "handshake"))["ok"], true);
    EXPECT_EQ(exchange(second, requestLine(1, "handshake"))["ok"], true);
    // Later requests of an owner neither claim nor register again.
    EXPECT_EQ(exchange(first, requestLine(2, "handshake"))["ok"], true);
    EXPECT_EQ(observed->get(&Observed::claimed), 1);
    first.close();
    // The second owner keeps the session: it is still served and nothing closed.
    EXPECT_EQ(exchange(second, requestLine(2, "handshake"))["ok"], true);
    // The first owner's reader and monitor are done with its hang-up; the
    // second's two threads still serve.
    ASSERT_TRUE(observed->waitFor([](Observed& s) { return s.threadsRunning == 2; }));
    EXPECT_EQ(observed->get(&Observed::closed), 0);
    second.close();
    EXPECT_TRUE(observed->waitFor([](Observed& s) { return s.closed == 1; }));
}

TEST_F(ListenerTest, AClosedSessionTurnsNewOwnersAwayWithoutAReply) {
    startListener();
    {
        auto owner = connectTo(socketPath);
        EXPECT_EQ(exchange(owner, requestLine(1, "handshake"))["ok"], true);
    }
    ASSERT_TRUE(observed->waitFor([](Observed& s) { return s.closed == 1; }));
    auto late = connectTo(socketPath);
    late.send(requestLine(1, "handshake"));
    std::string unexpected;
    EXPECT_TRUE(late.waitForEndOfInput(&unexpected));
    EXPECT_EQ(unexpected, "");
    EXPECT_EQ(observed->get(&Observed::claimed), 1);
}

TEST_F(ListenerTest, UnauthorizedPeerIsAnsweredButNeverOwnsTheSession) {
    peerChecks = {core::PeerCheck::refused};
    startListener();
    auto stranger = connectTo(socketPath);
    EXPECT_EQ(exchange(stranger, requestLine(1, "handshake"))["error"]["message"],
              "computer-use agent peer is not authorized");
    EXPECT_EQ(exchange(stranger, requestLine(2, "handshake", "wrong"))["error"]["message"],
              "invalid computer-use agent token");
    EXPECT_EQ(exchange(stranger, requestLine(3, "terminate"))["error"]["message"],
              "computer-use agent peer is not authorized");
    stranger.close();
    // Its reader saw the end of input and returned.
    ASSERT_TRUE(observed->waitFor([](Observed& s) { return s.threadsRunning == 0; }));
    EXPECT_EQ(observed->get(&Observed::claimed), 0);
    EXPECT_EQ(observed->get(&Observed::closed), 0);
    EXPECT_EQ(observed->get(&Observed::terminations), 0);
}

// A peer that can never be served is not kept: its connection closes once its
// time is up; an authorized peer's connection has no such limit.
TEST_F(ListenerTest, AnUnauthorizedPeersConnectionClosesWhenItsTimeIsUp) {
    peerChecks = {core::PeerCheck::refused};
    unauthorizedPeerPatience = std::chrono::milliseconds(0);
    startListener();
    auto stranger = connectTo(socketPath);
    std::string unexpected;
    EXPECT_TRUE(stranger.waitForEndOfInput(&unexpected));
    EXPECT_EQ(unexpected, "");
}

// A check that could not run (no descriptors left) is said as such, and made
// again on the next request, which is served once the check passes.
TEST_F(ListenerTest, APeerThatCouldNotBeCheckedIsCheckedAgainOnItsNextRequest) {
    // Checked when accepted, and again for each request until the check runs.
    peerChecks = {core::PeerCheck::unavailable, core::PeerCheck::unavailable,
                  core::PeerCheck::authorized};
    startListener();
    auto client = connectTo(socketPath);
    EXPECT_EQ(exchange(client, requestLine(1, "handshake"))["error"],
              (nlohmann::json{{"code", "permission_denied"},
                              {"message", "computer-use agent peer could not be checked: the "
                                          "provider is out of file descriptors or processes; "
                                          "retry"}}));
    EXPECT_EQ(observed->get(&Observed::claimed), 0);
    EXPECT_EQ(exchange(client, requestLine(2, "handshake"))["ok"], true);
    EXPECT_EQ(observed->get(&Observed::claimed), 1);
}

TEST_F(ListenerTest, AnAuthorizedPeersConnectionHasNoTimeLimit) {
    unauthorizedPeerPatience = std::chrono::milliseconds(0);
    startListener();
    auto client = connectTo(socketPath);
    EXPECT_EQ(exchange(client, requestLine(1, "handshake"))["ok"], true);
    EXPECT_EQ(exchange(client, requestLine(2, "handshake"))["ok"], true);
}

TEST_F(ListenerTest, WrongTokenLeavesTheConnectionUnauthenticatedButServed) {
    startListener();
    auto client = connectTo(socketPath);
    EXPECT_EQ(exchange(client, requestLine(1, "handshake", "nope"))["error"]["code"],
              "permission_denied");
    EXPECT_EQ(observed->get(&Observed::claimed), 0);
    // A later request with the token authenticates the same connection.
    EXPECT_EQ(exchange(client, requestLine(2, "handshake"))["ok"], true);
    EXPECT_EQ(observed->get(&Observed::claimed), 1);
}

TEST_F(ListenerTest, TerminateAsksForTerminationAndAnswers) {
    startListener();
    auto client = connectTo(socketPath);
    EXPECT_EQ(exchange(client, requestLine(5, "terminate")),
              (nlohmann::json{{"id", 5}, {"ok", true}, {"result", {{"ok", true}}}}));
    // Asked for once the answer is out.
    EXPECT_TRUE(observed->waitFor([](Observed& s) { return s.terminations == 1; }));
}

TEST_F(ListenerTest, AConnectionThreadThatCannotStartLosesOnlyThatConnection) {
    CapturedStandardError standardError;
    startListener();
    observed->update([](Observed& s) { s.threadRefusals = 1; });
    auto refused = connectTo(socketPath);
    std::string unexpected;
    EXPECT_TRUE(refused.waitForEndOfInput(&unexpected));
    EXPECT_EQ(unexpected, "");
    auto served = connectTo(socketPath);
    EXPECT_EQ(exchange(served, requestLine(1, "handshake"))["ok"], true);
    EXPECT_EQ(standardError.text(),
              "computer-use connection thread failed: Resource temporarily unavailable\n");
}

TEST_F(ListenerTest, AnOwnerMonitorThatCannotStartEndsOnlyThatConnectionUnregistered) {
    CapturedStandardError standardError;
    startListener();
    auto first = connectTo(socketPath);
    EXPECT_EQ(exchange(first, requestLine(1, "handshake", "wrong"))["ok"], false);
    observed->update([](Observed& s) { s.threadRefusals = 1; });
    first.send(requestLine(2, "handshake"));
    std::string unexpected;
    EXPECT_TRUE(first.waitForEndOfInput(&unexpected));
    EXPECT_EQ(unexpected, "") << "no reply to the request that would have claimed";
    EXPECT_EQ(observed->get(&Observed::claimed), 0);
    // The session is still open for the next owner.
    auto second = connectTo(socketPath);
    EXPECT_EQ(exchange(second, requestLine(3, "handshake"))["ok"], true);
    EXPECT_EQ(observed->get(&Observed::claimed), 1);
    EXPECT_EQ(observed->get(&Observed::closed), 0);
    EXPECT_EQ(standardError.text(),
              "computer-use owner monitor failed: Resource temporarily unavailable\n");
}

TEST_F(ListenerTest, StoppingClosesTheListeningSocketAndLeavesTheFile) {
    startListener();
    auto before = connectTo(socketPath);
    EXPECT_EQ(exchange(before, requestLine(1, "handshake"))["ok"], true) << "accepted";
    listener->stop();
    EXPECT_EQ(listener->socketFd(), -1);
    EXPECT_THROW(connectTo(socketPath, std::chrono::milliseconds(0)), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_socket(socketPath));
    // Connections that were accepted before the stop are still served.
    EXPECT_EQ(exchange(before, requestLine(2, "handshake"))["ok"], true);
}

TEST(ListenerSocketFile, IsOwnerOnlyFromItsCreationAndItsModeChangeNeverFollowsALink) {
    // Someone with write access to the folder watches for the socket file
    // and swaps a symbolic link to a file of theirs in at once: the file is
    // never accessible to others and the link is never followed. A race,
    // hence many rounds.
    orvik::testing::TemporaryFolder folder;
    const auto victim = folder.file("victim");
    std::ofstream(victim) << "not yours";
    ASSERT_EQ(::chmod(victim.c_str(), 0640), 0);
    for (int round = 0; round < 500; ++round) {
        const auto name = "agent-" + std::to_string(round) + ".sock";
        const auto path = folder.file(name);
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, folder.path().c_str(), IN_CREATE), 0);
        std::optional<mode_t> modeAtCreation;
        std::thread attacker([&] {
            alignas(inotify_event) char events[4096];
            while (!modeAtCreation) {
                const auto count = ::read(watch, events, sizeof events);
                if (count <= 0)
                    return;
                for (auto* at = events; at < events + count;) {
                    const auto* event = reinterpret_cast<const inotify_event*>(at);
                    at += sizeof(inotify_event) + event->len;
                    if (event->len == 0 || name != event->name)
                        continue;
                    struct stat info {};
                    modeAtCreation = ::lstat(path.c_str(), &info) == 0 ? info.st_mode : 0;
                    const auto link = folder.file("link");
                    ::symlink(victim.c_str(), link.c_str());
                    ::rename(link.c_str(), path.c_str());
                }
            }
        });
        SocketListener::Configuration configuration;
        configuration.socketPath = path;
        configuration.token = "t";
        auto listener = SocketListener::create(std::move(configuration));
        listener->bindSocket();
        listener->stop();
        attacker.join();
        ::close(watch);
        ASSERT_TRUE(modeAtCreation.has_value());
        EXPECT_EQ(*modeAtCreation, S_IFSOCK | 0600) << "round " << round;
        struct stat info {};
        ASSERT_EQ(::stat(victim.c_str(), &info), 0);
        ASSERT_EQ(info.st_mode & 07777, 0640u) << "round " << round;
    }
}

} // namespace
} // namespace orvik::app
