/*
 * Checks how a URL is handed to a desktop launcher found through PATH. Each test installs shell
 * scripts named like the launchers in a temporary folder, then compares the returned result with
 * the arguments the script recorded.
 */
#include "linux/process/url_opener.hpp"
#include "support/child_process.hpp"
#include "support/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace orvik::linux_desktop {
namespace {

// A PATH holding only a stand-in launcher that writes each argument it gets
// on a line of its own and exits with a chosen status.
class UrlOpenerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        // PATH is replaced, not extended, so a launcher installed on the machine can't be picked
        // up.
        setenv("PATH", folder_.path().c_str(), 1);
    }
    void TearDown() override { setenv("PATH", savedPath_.c_str(), 1); }

    void installLauncher(const std::string& name, int status) {
        const std::string launcher = folder_.file(name);
        // The temporary stream closes at the end of this statement, so the script is complete
        // before it is run. Each run overwrites the recorded arguments.
        std::ofstream(launcher) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << arguments()
                                << "'\nexit " << status << "\n";
        chmod(launcher.c_str(), 0700);
    }
    std::string arguments() const { return folder_.file("arguments"); }

    testing::TemporaryFolder folder_;
    std::string savedPath_;
};

TEST_F(UrlOpenerTest, PassesTheUrlAsOneArgumentUntouched) {
    installLauncher("xdg-open", 0);
    const std::string url = "https://example.org/a b;touch $(echo pwned)&x=`id`";
    EXPECT_TRUE(openUrlWithDesktop(url));
    // One line means one argument; a split at the space would have given several.
    EXPECT_EQ(testing::readFile(arguments()), url + "\n");
    EXPECT_FALSE(std::ifstream(folder_.file("pwned")).good());
}

TEST_F(UrlOpenerTest, FallsBackToGioAndReportsTheLaunchersStatus) {
    installLauncher("gio", 0);
    EXPECT_TRUE(openUrlWithDesktop("file:///tmp"));
    EXPECT_EQ(testing::readFile(arguments()), "open\nfile:///tmp\n");
    installLauncher("xdg-open", 3);
    // gio is still installed and would succeed, so false shows that xdg-open goes first and that
    // its failure isn't retried with gio.
    EXPECT_FALSE(openUrlWithDesktop("file:///tmp"));
}

TEST_F(UrlOpenerTest, RefusesWhatALauncherWouldReadAsAnOptionAndAnswersFalseWithoutOne) {
    EXPECT_FALSE(openUrlWithDesktop("https://example.org")); // none installed
    installLauncher("xdg-open", 0);
    for (const char* url : {"", "--help", "-x"}) {
        EXPECT_FALSE(openUrlWithDesktop(url)) << url;
        // Even an empty argument would have left a line break in the file, so empty content shows
        // the launcher never ran.
        EXPECT_EQ(testing::readFile(arguments()), "") << url;
    }
}

} // namespace
} // namespace orvik::linux_desktop
