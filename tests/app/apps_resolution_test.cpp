#include "app/apps/app_listing.hpp"
#include "app/apps/app_resolution.hpp"
#include "app_test_support.hpp"

namespace orvik::app {
namespace {

using testing::expectProviderError;
using testing::runningApp;

class AppsResolutionTest : public ::testing::Test {
  protected:
    AppsResolutionTest() {
        desktop.addApplication(runningApp(100, "Safari", "com.apple.Safari"));
        desktop.addApplication(runningApp(101, "Notes", "com.apple.Notes", true));
        auto helper = runningApp(102, "Menu Helper", "com.example.helper");
        helper.activationPolicy = platform::ActivationPolicy::accessory;
        desktop.addApplication(helper);
        desktop.addApplication(runningApp(103, "1Password", "com.1password.1password"));
        auto unnamed = runningApp(104, "", "com.example.unnamed");
        unnamed.activationPolicy = platform::ActivationPolicy::accessory;
        desktop.addApplication(unnamed);
        auto ended = runningApp(105, "Ended");
        ended.isTerminated = true;
        desktop.addApplication(ended);
        desktop.addApplication(runningApp(106, std::nullopt));
    }

    pid_t resolvedPid(const std::string& query) {
        return resolveApp(desktop.platform().workspace, query).pid;
    }
    void expectNotFound(const std::string& query, const std::string& quoted) {
        SCOPED_TRACE(query);
        expectProviderError([&] { resolvedPid(query); }, "app_not_found",
                            "app '" + quoted + "' not found");
    }

    sim::SimDesktop desktop;
};

TEST_F(AppsResolutionTest, MatchesTrimmedNamesAndBundleIdentifiersIgnoringCase) {
    const struct {
        const char* query;
        pid_t pid;
    } cases[] = {
        {"Safari", 100},
        {"  safari\t\n", 100},
        {"\u00a0SAFARI\u2029", 100},
        {"com.apple.safari", 100},
        {"COM.APPLE.NOTES", 101},
        {"pid:102", 102},  // an accessory application listApps hides
        {"pid:+104", 104}, // an empty name is accepted in this form
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(resolvedPid(c.query), c.pid);
    }
}

TEST_F(AppsResolutionTest, ReportsQueriesThatNameNothingQuotingTheTrimmedQuery) {
    expectNotFound(" Saf ", "Saf");
    expectNotFound("com.apple", "com.apple");
    expectNotFound("Menu Helper", "Menu Helper"); // not listed, so not found by name
    // Process identifiers: absent, terminated, or without a name.
    expectNotFound("pid:999", "pid:999");
    expectNotFound("pid:105", "pid:105");
    expectNotFound("pid:106", "pid:106");
    // Forms that are not positive 32-bit process identifiers are names.
    for (const char* query : {"pid:", "pid:abc", "pid:0", "pid:-5", "pid:2147483648", "pid: 100",
                              "pid:100x", "PID:100"})
        expectNotFound(query, query);
    expectProviderError([&] { resolvedPid(" \t\n"); }, "invalid_argument",
                        "app query must not be empty");
}

TEST_F(AppsResolutionTest, NameFormsThatLookLikePidsStillMatchByName) {
    desktop.addApplication(runningApp(107, "pid:0"));
    EXPECT_EQ(resolvedPid("pid:0"), 107);
}

TEST_F(AppsResolutionTest, RefusesPasswordManagersByQueryAndByMatch) {
    // The query itself is a blocked identifier: quoted as typed.
    expectProviderError([&] { resolvedPid(" com.1password.1password "); }, "app_blocked",
                        "app 'com.1password.1password' is blocked for safety");
    // Matched by name, by identifier in other letter case, or by pid: the
    // application's identifier is quoted.
    for (const char* query : {"1password", "COM.1PASSWORD.1PASSWORD", "pid:103"}) {
        SCOPED_TRACE(query);
        expectProviderError([&] { resolvedPid(query); }, "app_blocked",
                            "app 'com.1password.1password' is blocked for safety");
    }
}

TEST_F(AppsResolutionTest, SecondInstancesAreReachedOnlyByPid) {
    desktop.addApplication(runningApp(200, "Editor", "com.example.editor"));
    desktop.addApplication(runningApp(201, "Editor", "com.example.editor", true));
    EXPECT_EQ(resolvedPid("Editor"), 200);
    EXPECT_EQ(resolvedPid("com.example.editor"), 200);
    EXPECT_EQ(resolvedPid("pid:201"), 201);
}

TEST_F(AppsResolutionTest, PrefersTheActiveOfTwoApplicationsWithOneName) {
    desktop.addApplication(runningApp(300, "Mail", "com.first.mail"));
    desktop.addApplication(runningApp(301, "Mail", "com.second.mail", true));
    desktop.addApplication(runningApp(302, "Chat", "com.first.chat"));
    desktop.addApplication(runningApp(303, "chat", "com.second.chat"));
    EXPECT_EQ(resolvedPid("mail"), 301);
    EXPECT_EQ(resolvedPid("CHAT"), 302);
}

// A process declaring another's name and identifier, which nothing vouches
// for, hides nothing: each is listed, and the name and identifier reach the
// application the platform vouches for, even when the other is active.
TEST_F(AppsResolutionTest, AnUnvouchedNamesakeIsListedButNeverChosenOverTheVouchedApplication) {
    auto impostor = runningApp(400, "Editor", "com.example.editor", true);
    impostor.identityVouched = false;
    desktop.addApplication(impostor);
    desktop.addApplication(runningApp(401, "Editor", "com.example.editor"));
    auto secondImpostor = runningApp(402, "Editor", "com.example.editor");
    secondImpostor.identityVouched = false;
    desktop.addApplication(secondImpostor);

    std::vector<pid_t> listed;
    for (const auto& app : listApps(desktop.platform().workspace))
        if (app.name == "Editor")
            listed.push_back(app.pid);
    EXPECT_EQ(listed, (std::vector<pid_t>{400, 401, 402}));
    EXPECT_EQ(resolvedPid("Editor"), 401);
    EXPECT_EQ(resolvedPid("com.example.editor"), 401);
    EXPECT_EQ(resolvedPid("pid:402"), 402);
}

TEST_F(AppsResolutionTest, ListWindowsReportsReadingAndResolvingFailuresUnchanged) {
    Provider provider{desktop.platform()};
    expectProviderError(
        [&] { provider.handle("listWindows", testing::paramsFrom(R"({"app": 5})")); },
        "invalid_argument", "missing app");
    expectProviderError(
        [&] { provider.handle("listWindows", testing::paramsFrom(R"({"app": "Nothing"})")); },
        "app_not_found", "app 'Nothing' not found");
    expectProviderError(
        [&] { provider.handle("listWindows", testing::paramsFrom(R"({"app": "1Password"})")); },
        "app_blocked", "app 'com.1password.1password' is blocked for safety");
}

} // namespace
} // namespace orvik::app
