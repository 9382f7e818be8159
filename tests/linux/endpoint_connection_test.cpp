#include "linux/dbus/endpoint_connection.hpp"

#include "support/child_process.hpp"
#include "support/finishes_in_time.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace orvik::linux_desktop {
namespace {

using namespace std::chrono_literals;
using testing::ChildProcess;
using testing::finishesInTime;

// A private bus daemon: a real D-Bus server on a Unix socket of its own process.
class BusDaemon {
  public:
    BusDaemon() : daemon_("dbus-daemon", {"--session", "--nofork", "--print-address=1"}) {
        for (auto giveUp = std::chrono::steady_clock::now() + testing::generousWait;
             address_.empty() && std::chrono::steady_clock::now() < giveUp;
             std::this_thread::sleep_for(20ms)) {
            const std::string out = daemon_.standardOutput();
            if (auto end = out.find('\n'); end != std::string::npos) {
                address_ = out.substr(0, end);
            }
        }
    }
    const std::string& address() const { return address_; }
    pid_t pid() const { return daemon_.pid(); }

  private:
    ChildProcess daemon_;
    std::string address_;
};

// A listening socket in the abstract namespace of this process that either
// accepts connections and never says a word, or never accepts any and keeps
// its queue full.
class MuteListener {
  public:
    enum class Behaviour { acceptsSilently, neverAccepts };

    explicit MuteListener(Behaviour behaviour) {
        static std::atomic<int> count{0};
        name_ = "orvik-mute-" + std::to_string(getpid()) + "-" + std::to_string(++count);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        name_.copy(address.sun_path + 1, name_.size());
        const auto length =
            static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name_.size());
        listener_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (bind(listener_, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            listen(listener_, 0) != 0) {
            throw std::runtime_error("cannot listen");
        }
        if (behaviour == Behaviour::acceptsSilently) {
            acceptor_ = std::thread([this] {
                for (int held; (held = accept(listener_, nullptr, nullptr)) >= 0;) {
                    held_.push_back(held);
                }
            });
            return;
        }
        // One connection queued and never accepted fills a queue of length 0.
        filler_ = socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (connect(filler_, reinterpret_cast<sockaddr*>(&address), length) != 0) {
            throw std::runtime_error("cannot fill the queue");
        }
    }
    ~MuteListener() {
        shutdown(listener_, SHUT_RDWR);
        if (acceptor_.joinable()) {
            acceptor_.join();
        }
        close(listener_);
        if (filler_ >= 0) {
            close(filler_);
        }
        for (int held : held_) {
            close(held);
        }
    }
    std::string address() const { return "unix:abstract=" + name_; }

  private:
    std::string name_;
    int listener_ = -1;
    int filler_ = -1;
    std::thread acceptor_;
    std::vector<int> held_;
};

// Opens in a way that a hang fails the test instead of stalling it.
EndpointOpening openWithin(const std::string& address, pid_t process,
                           std::chrono::milliseconds budget) {
    auto opening = std::make_shared<EndpointOpening>();
    EXPECT_TRUE(finishesInTime([opening, address, process, budget] {
        *opening = openEndpoint(address, process, budget);
    }));
    return std::move(*opening);
}

TEST(EndpointConnection, TheApplicationsOwnSocketOpensAndAuthenticates) {
    BusDaemon daemon;
    ASSERT_FALSE(daemon.address().empty()) << "no dbus-daemon to serve as an endpoint";
    const auto opening = openWithin(daemon.address(), daemon.pid(), endpointOpeningBudget);
    ASSERT_TRUE(opening.connection) << opening.refusal;
    EXPECT_TRUE(dbus_connection_get_is_authenticated(opening.connection.get()));
}

TEST(EndpointConnection, ASocketOfAnotherProcessIsRefused) {
    BusDaemon daemon;
    ASSERT_FALSE(daemon.address().empty());
    const auto opening = openWithin(daemon.address(), getpid(), endpointOpeningBudget);
    EXPECT_FALSE(opening.connection);
    EXPECT_EQ(opening.refusal, "the endpoint is not the application's own socket");
}

TEST(EndpointConnection, AnAddressThatNamesACommandRunsNothing) {
    testing::TemporaryFolder folder;
    const std::string marker = folder.file("ran");
    for (const std::string& address :
         {"unixexec:path=/bin/sh,argv1=-c,argv2=touch%20" + marker,
          "unix:path=/nonexistent;unixexec:path=/usr/bin/touch,argv1=" + marker}) {
        const auto opening = openWithin(address, getpid(), endpointOpeningBudget);
        EXPECT_FALSE(opening.connection) << address;
        EXPECT_EQ(opening.refusal, "not the address of a Unix socket") << address;
    }
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST(EndpointConnection, AnEndpointThatAcceptsAndNeverAnswersCostsTheBudget) {
    MuteListener listener(MuteListener::Behaviour::acceptsSilently);
    const auto opening = openWithin(listener.address(), getpid(), 200ms);
    EXPECT_FALSE(opening.connection);
    EXPECT_EQ(opening.refusal, "the endpoint did not authenticate in time");
}

// Connects that hang are left on their threads, a few at most: beyond that no
// endpoint is tried until one of them ends.
TEST(EndpointConnection, AnEndpointThatNeverAcceptsCostsTheBudgetAndHangsFewThreads) {
    std::vector<std::unique_ptr<MuteListener>> listeners;
    for (int hanging = 0; hanging < mostHangingOpenings; ++hanging) {
        listeners.push_back(std::make_unique<MuteListener>(MuteListener::Behaviour::neverAccepts));
        const auto opening = openWithin(listeners.back()->address(), getpid(), 100ms);
        EXPECT_EQ(opening.refusal, "the endpoint did not accept the connection in time");
    }
    BusDaemon daemon;
    ASSERT_FALSE(daemon.address().empty());
    EXPECT_EQ(openWithin(daemon.address(), daemon.pid(), endpointOpeningBudget).refusal,
              "too many endpoints never accepted a connection");

    // Closing the listeners ends the connects that hung on them.
    listeners.clear();
    bool opened = false;
    for (auto giveUp = std::chrono::steady_clock::now() + testing::generousWait;
         !opened && std::chrono::steady_clock::now() < giveUp; std::this_thread::sleep_for(20ms)) {
        opened =
            openWithin(daemon.address(), daemon.pid(), endpointOpeningBudget).connection != nullptr;
    }
    EXPECT_TRUE(opened);
}

} // namespace
} // namespace orvik::linux_desktop
