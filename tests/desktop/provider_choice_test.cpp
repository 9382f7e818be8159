#include "desktop/desktop_session.hpp"
#include "support/child_process.hpp"
#include "support/temporary_folder.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

namespace orvik::desktop_test {
namespace {

// The first line the provider writes in agent mode, once it is there.
std::string desktopNote(testing::ChildProcess& provider) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string text;
    while ((text = provider.standardError()).find('\n') == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return text.substr(0, text.find('\n'));
}

// The provider serves the Linux desktop where the display and the
// accessibility bus answer, and says so; where the bus does not, it serves
// the empty simulated desktop and names what is missing.
TEST(ProviderChoice, TheLinuxDesktopWhereItAnswersElseTheSimulatedOneWithTheReason) {
    DesktopSession session;
    testing::TemporaryFolder folder;
    std::ofstream(folder.file("token")) << "choice-token";
    const std::string display = session.variable("DISPLAY");
    struct Case {
        std::string sessionBus;
        std::string note;
    };
    for (const auto& c : std::vector<Case>{
             {session.variable("DBUS_SESSION_BUS_ADDRESS"),
              "orvik-computer-use-macos: on the Linux desktop at display " + display},
             {"unix:path=" + folder.file("no-bus"),
              "orvik-computer-use-macos: on an empty simulated desktop: no accessibility bus"},
         }) {
        SCOPED_TRACE(c.sessionBus);
        testing::ChildProcess provider(
            ORVIK_PROVIDER_PROGRAM,
            {"--agent", folder.file("agent.sock"), "--token-file", folder.file("token")},
            {.environment = {{"DISPLAY", display}, {"DBUS_SESSION_BUS_ADDRESS", c.sessionBus}}});
        EXPECT_TRUE(desktopNote(provider).starts_with(c.note)) << provider.standardError();
    }
}

} // namespace
} // namespace orvik::desktop_test
