#include "app/apps/app_descriptor.hpp"
#include "app/apps/bundle_launcher.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace orvik::app {
namespace {

AppDescriptor descriptor(std::string name, std::optional<std::string> bundleId) {
    return {std::move(name), std::move(bundleId), 1, {}};
}

TEST(AppsRulesTest, KnownBrowsersByIdentifierOrName) {
    const struct {
        const char* name;
        std::optional<std::string> bundleId;
        bool browser;
    } cases[] = {
        {"Whatever", "com.apple.Safari", true},
        {"Whatever", "COMPANY.THEBROWSER.BROWSER", true},
        {"Whatever", "com.google.Chrome.canary", true},    // prefix after lowercasing
        {"Whatever", "com.apple.Safari.extension", false}, // exact identifiers only
        {"Arc", "com.example.other", true},
        {"ARC Welder", std::nullopt, false}, // names "arc" and "zen" exactly
        {"Microsoft Edge Dev", std::nullopt, true},
        {"Opera GX", "com.example.gx", true},
        {"Hedgehog Notes", "com.example.hedgehog", true}, // contains "edge"
        {"Notes", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(descriptor(c.name, c.bundleId).isKnownBrowser(), c.browser);
    }
}

TEST(AppsRulesTest, ManualAccessibilityModeByIdentifierOnly) {
    const struct {
        std::optional<std::string> bundleId;
        bool manual;
    } cases[] = {
        {"com.google.Chrome", true},
        {"COM.GOOGLE.CHROME.BETA", true},
        {"com.brave.Browser.nightly", true},
        {"com.github.Electron", true},
        {"com.github.electron.helper", false}, // exact identifiers only
        {"notion.id", true},
        {"com.apple.Safari", false},
        {std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bundleId.value_or("(none)"));
        EXPECT_EQ(descriptor("Google Chrome", c.bundleId).needsManualAccessibilityMode(), c.manual);
    }
}

// A stand-in for the open command that records its arguments, one per line,
// and writes to both output streams.
class OpenCommandLauncherTest : public ::testing::Test {
  protected:
    void SetUp() override {
        directory = std::filesystem::temp_directory_path() /
                    ("orvik-open-" + std::to_string(getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory);
        program = directory / "open";
        std::ofstream(program) << "#!/bin/sh\n"
                                  "sleep 0.2\n"
                                  "for a in \"$@\"; do echo \"$a\"; done > '"
                               << (directory / "args").string()
                               << "'\n"
                                  "echo noise; echo more noise >&2\n";
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    std::optional<std::string> recordedArguments() const {
        std::ifstream file(directory / "args");
        if (!file)
            return std::nullopt;
        std::stringstream content;
        content << file.rdbuf();
        return content.str();
    }

    std::filesystem::path directory;
    std::filesystem::path program;
};

TEST_F(OpenCommandLauncherTest, RunsTheProgramWithTheIdentifierAndWaitsForIt) {
    OpenCommandLauncher(program.string()).openBundle("com.example.App Name");
    // The program sleeps before writing, so the file exists only if we waited.
    EXPECT_EQ(recordedArguments(), "-b\ncom.example.App Name\n");
}

TEST_F(OpenCommandLauncherTest, NeverPassesAnIdentifierThatReadsAsAnOption) {
    OpenCommandLauncher launcher(program.string());
    launcher.openBundle("-a");
    launcher.openBundle("--args");
    launcher.openBundle("");
    EXPECT_EQ(recordedArguments(), std::nullopt);
}

TEST_F(OpenCommandLauncherTest, AProgramThatCannotStartIsIgnored) {
    OpenCommandLauncher((directory / "missing").string()).openBundle("com.example.App");
    EXPECT_EQ(recordedArguments(), std::nullopt);
}

} // namespace
} // namespace orvik::app
