#include "desktop/desktop_session.hpp"
#include "desktop/hostile_peer_process.hpp"
#include "linux/atspi/accessible_calls.hpp"
#include "linux/atspi/application_directory.hpp"
#include "linux/dbus/accessibility_thread.hpp"
#include "support/child_process.hpp"
#include "support/finishes_in_time.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <thread>

namespace orvik::linux_desktop {
namespace {

using namespace std::chrono_literals;

// An application that answers its peer-to-peer address as it pleases: the
// name read from it shows whether its endpoint or the bus answered.
struct EndpointCase {
    std::string endpoint;
    std::string expectedName;
};

void PrintTo(const EndpointCase& c, std::ostream* out) {
    *out << c.endpoint;
}

class HostileEndpoint : public ::testing::TestWithParam<EndpointCase> {
  protected:
    desktop_test::DesktopSession session;
    testing::TemporaryFolder folder;
};

// The root of `pid`'s application, as the registry lists it.
std::optional<AccessibleRef> rootOf(AccessibilityBus& bus, pid_t pid) {
    const auto busName = ApplicationDirectory().busNameOf(bus, pid);
    return busName ? std::optional(applicationRoot(*busName)) : std::nullopt;
}

TEST_P(HostileEndpoint, IsUsedOnlyWhenItIsTheApplicationsOwnAndAnswers) {
    const std::string marker = folder.file("ran");
    const std::string endpoint =
        GetParam().endpoint == "command" ? "command:" + marker : GetParam().endpoint;
    const auto peer = desktop_test::startHostilePeer(session, {"hostile", endpoint});
    ASSERT_TRUE(peer);

    auto thread =
        std::make_shared<AccessibilityThread>(session.variable("DBUS_SESSION_BUS_ADDRESS"));
    auto name = std::make_shared<std::optional<std::string>>();
    const pid_t pid = peer->pid();
    ASSERT_TRUE(testing::finishesInTime([thread, name, pid] {
        *name = thread
                    ->submit([pid](AccessibilityBus& bus) -> std::optional<std::string> {
                        const auto root = rootOf(bus, pid);
                        return root ? linux_desktop::name(bus, *root).value() : std::nullopt;
                    })
                    .get();
    }));
    EXPECT_EQ(*name, GetParam().expectedName);
    EXPECT_FALSE(std::filesystem::exists(marker));
}

// The endpoint of an application that exited is closed, its descriptor with it.
TEST(HostileEndpointGone, TheEndpointOfAnApplicationThatExitedIsClosed) {
    desktop_test::DesktopSession session;
    const auto peer = desktop_test::startHostilePeer(session, {"hostile", "own"});
    ASSERT_TRUE(peer);
    AccessibilityThread thread(session.variable("DBUS_SESSION_BUS_ADDRESS"));
    const pid_t pid = peer->pid();
    const auto opened = thread
                            .submit([pid](AccessibilityBus& bus) {
                                const auto root = rootOf(bus, pid);
                                const auto answer = root ? name(bus, *root).value() : std::nullopt;
                                return std::pair(answer, bus.openEndpoints());
                            })
                            .get();
    ASSERT_EQ(opened,
              std::pair(std::optional<std::string>("hostile via endpoint"), std::size_t{1}));

    kill(pid, SIGKILL);
    ASSERT_TRUE(peer->waitForExit());
    std::size_t open = 1;
    for (auto giveUp = std::chrono::steady_clock::now() + testing::generousWait;
         open > 0 && std::chrono::steady_clock::now() < giveUp;
         std::this_thread::sleep_for(100ms)) {
        open = thread
                   .submit([](AccessibilityBus& bus) {
                       bus.dispatchIncoming();
                       return bus.openEndpoints();
                   })
                   .get();
    }
    EXPECT_EQ(open, 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, HostileEndpoint,
    ::testing::Values(EndpointCase{"none", "hostile"}, EndpointCase{"own", "hostile via endpoint"},
                      EndpointCase{"foreign", "hostile"}, EndpointCase{"silent", "hostile"},
                      EndpointCase{"never-accepts", "hostile"}, EndpointCase{"command", "hostile"}),
    [](const auto& info) {
        std::string name = info.param.endpoint;
        std::erase(name, '-');
        return name;
    });

} // namespace
} // namespace orvik::linux_desktop
