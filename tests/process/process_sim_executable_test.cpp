#include "process/process_support.hpp"

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

const std::string usage = "usage: orvik-computer-use-sim --scene FILE [--trust PID=BUNDLE_ID]... "
                          "-- <provider arguments>\n";

TEST(SimExecutable, BadOptionsGetTheUsageAndStatusTwo) {
    const auto scene = sourceFile("scripts/demo-scene.json");
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    for (const auto& c : std::vector<Case>{
             {{}, "expected -- before the provider arguments"},
             {{"--", "--permission-status"}, "--scene FILE is required"},
             {{"--scene", scene}, "expected -- before the provider arguments"},
             {{"--scene"}, "--scene needs a value"},
             {{"--scene", scene, "--scene", scene, "--"}, "--scene given more than once"},
             {{"--scene", scene, "--verbose", "--"}, "unknown option '--verbose'"},
             {{"--scene", scene, "--trust"}, "--trust needs a value"},
             {{"--scene", scene, "--trust", "12", "--"},
              "--trust expects PID=BUNDLE_ID with a positive process id, got '12'"},
             {{"--scene", scene, "--trust", "0=app.orviktenzel.desktop", "--"},
              "--trust expects PID=BUNDLE_ID with a positive process id, got "
              "'0=app.orviktenzel.desktop'"},
             {{"--scene", scene, "--trust", "12x=a", "--"},
              "--trust expects PID=BUNDLE_ID with a positive process id, got '12x=a'"},
             {{"--scene", scene, "--trust", "12=", "--"},
              "--trust expects PID=BUNDLE_ID with a positive process id, got '12='"},
         }) {
        SCOPED_TRACE(c.problem);
        const auto result = runToEnd(executable("orvik-computer-use-sim"), c.arguments);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "orvik-computer-use-sim: " + c.problem + "\n" + usage);
    }
    const auto help = runToEnd(executable("orvik-computer-use-sim"), {"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, usage);
}

TEST(SimExecutable, BadScenesAreReportedWithStatusTwo) {
    TemporaryFolder folder;
    writeFile(folder.file("broken.json"), "{\"applications\": [");
    writeFile(folder.file("wrong.json"), R"({"applications": [{"name": "No pid"}]})");
    writeFile(folder.file("huge.json"), R"({"screens": [{"frame": [0, 0, 1e400, 900]}]})");
    struct Case {
        std::string scene;
        std::string errorStart;
    };
    for (const auto& c : std::vector<Case>{
             {folder.file("missing.json"), folder.file("missing.json") + ": cannot be read"},
             {folder.file("broken.json"), folder.file("broken.json") + ": not valid JSON"},
             {folder.file("wrong.json"), folder.file("wrong.json") + ": /applications/0"},
             {folder.file("huge.json"),
              folder.file("huge.json") + ": /screens/0/frame/2: number out of range: 1e400\n"},
         }) {
        SCOPED_TRACE(c.scene);
        const auto result = runToEnd(executable("orvik-computer-use-sim"),
                                     {"--scene", c.scene, "--", "--permission-status"});
        EXPECT_EQ(result.status, 2);
        EXPECT_TRUE(result.err.starts_with(c.errorStart)) << result.err;
        EXPECT_EQ(result.out, "");
    }
}

TEST(SimExecutable, PassesTheProviderArgumentsOn) {
    const auto result = runToEnd(executable("orvik-computer-use-sim"),
                                 {"--scene", sourceFile("scripts/demo-scene.json"), "--"});
    EXPECT_EQ(result.status, 13);
    EXPECT_EQ(result.err,
              "OrvikTenzel Computer Use provider must be launched by Orvik Tenzel in app-agent "
              "mode.\n");
}

// Grants that the simulated system reports only after some checks: the
// settled checks wait for up to 1.5 s (Accessibility) and 2 s (Screen
// Recording), 100 ms at a time, on the simulated clock.
TEST(SimExecutable, PermissionStatusSettlesGrantsThatArriveLate) {
    TemporaryFolder folder;
    struct Case {
        long accessibilityDenied;
        long screenDenied;
        std::string status;
    };
    for (const auto& c : std::vector<Case>{
             {0, 0, R"({"accessibility":"granted","screenshots":"granted"})"},
             {15, 20, R"({"accessibility":"granted","screenshots":"granted"})"},
             {16, 20, R"({"accessibility":"not-granted","screenshots":"granted"})"},
             {15, 21, R"({"accessibility":"granted","screenshots":"not-granted"})"},
             {1000, 1000, R"({"accessibility":"not-granted","screenshots":"not-granted"})"},
         }) {
        SCOPED_TRACE(c.status);
        const auto scene = folder.file("scene.json");
        writeFile(scene, "{\"accessibility\": {\"deniedChecks\": " +
                             std::to_string(c.accessibilityDenied) +
                             "}, \"screenRecording\": {\"deniedChecks\": " +
                             std::to_string(c.screenDenied) + "}}");
        const auto printed = runToEnd(executable("orvik-computer-use-sim"),
                                      {"--scene", scene, "--", "--permission-status"});
        EXPECT_EQ(printed.status, 0);
        EXPECT_EQ(printed.out, c.status + "\n");
        const auto file = folder.file("status");
        const auto written = runToEnd(executable("orvik-computer-use-sim"),
                                      {"--scene", scene, "--", "--permission-status-file", file});
        EXPECT_EQ(written.status, 0);
        EXPECT_EQ(readFile(file), c.status);
    }
}

TEST(Demo, RunsASessionAndEndsAsExpected) {
    const auto result = runToEnd(executable("orvik-demo"), {});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    for (const char* shown :
         {"computer-use agent peer is not authorized", "\"darwin\"",
          "invalid computer-use agent token", "unknown method",
          "\t3 text area (settable), Value: Milk Bread Coffee",
          "screenshot: captured, png 640 x 480 pixels", "screenshot: skipped",
          "element 99 is stale; run get-app-state again and use a fresh element index",
          "orvik-computer-use-sim exited with status 0", "Demo finished as expected."})
        EXPECT_NE(result.out.find(shown), std::string::npos) << shown;
}

} // namespace
} // namespace orvik::testing
