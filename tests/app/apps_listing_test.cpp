#include "app_test_support.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {
namespace {

using testing::runningApp;

class AppsListingTest : public ::testing::Test {
  protected:
    sim::SimDesktop desktop;
    Provider provider{desktop.platform()};

    std::vector<std::string> listedNames() {
        std::vector<std::string> names;
        const auto result = provider.handle("listApps", {});
        for (const auto& app : result["apps"])
            names.push_back(app["name"]);
        return names;
    }
};

TEST_F(AppsListingTest, ResultDescribesEachApplicationWithConstantFields) {
    desktop.addApplication(runningApp(42, "Notes", "com.apple.Notes"));
    desktop.addApplication(runningApp(43, "Tool"));
    auto result = provider.handle("listApps", testing::paramsFrom(R"({"ignored": [1]})"));
    EXPECT_EQ(result, nlohmann::json::parse(R"({"apps": [
        {"name": "Notes", "bundleId": "com.apple.Notes", "pid": 42, "isRunning": true,
         "lastUsedAt": null, "useCount": null},
        {"name": "Tool", "bundleId": null, "pid": 43, "isRunning": true,
         "lastUsedAt": null, "useCount": null}]})"));
}

TEST_F(AppsListingTest, LeavesOutApplicationsTheAgentCannotAddress) {
    desktop.addApplication(runningApp(10, "Kept"));
    auto terminated = runningApp(11, "Terminated");
    terminated.isTerminated = true;
    auto accessory = runningApp(12, "Menu Bar Helper");
    accessory.activationPolicy = platform::ActivationPolicy::accessory;
    auto background = runningApp(13, "Daemon");
    background.activationPolicy = platform::ActivationPolicy::prohibited;
    auto gone = runningApp(14, "Gone");
    gone.isAlive = false;
    for (const auto& app :
         {terminated, accessory, background, gone, runningApp(15, std::nullopt), runningApp(16, ""),
          runningApp(0, "Pid Zero"), runningApp(-3, "Negative Pid")})
        desktop.addApplication(app);
    EXPECT_EQ(listedNames(), std::vector<std::string>{"Kept"});
}

TEST_F(AppsListingTest, KeepsOnlyTheFirstInstanceOfABundleIdentifierInAnyCase) {
    desktop.addApplication(runningApp(20, "Editor", "com.example.Editor"));
    desktop.addApplication(runningApp(21, "Editor Copy", "COM.EXAMPLE.EDITOR"));
    // Without a bundle identifier the pid tells applications apart.
    desktop.addApplication(runningApp(22, "Script"));
    desktop.addApplication(runningApp(23, "Script"));
    auto apps = provider.handle("listApps", {})["apps"];
    ASSERT_EQ(apps.size(), 3u);
    EXPECT_EQ(apps[0]["pid"], 20);
    EXPECT_EQ(apps[1]["pid"], 22);
    EXPECT_EQ(apps[2]["pid"], 23);
}

TEST_F(AppsListingTest, OrdersActiveFirstThenByNameIgnoringCaseAndSortingAccentsByLanguage) {
    desktop.addApplication(runningApp(1, "zed"));
    desktop.addApplication(runningApp(2, "Émile"));
    desktop.addApplication(runningApp(3, "Banana"));
    desktop.addApplication(runningApp(4, "apple"));
    desktop.addApplication(runningApp(5, "Terminal", std::nullopt, true));
    desktop.addApplication(runningApp(6, "BANANA"));
    // Byte order would put "BANANA" and "Banana" before "apple" and "Émile"
    // after "zed"; equal names keep the workspace's order.
    EXPECT_EQ(listedNames(),
              (std::vector<std::string>{"Terminal", "apple", "Banana", "BANANA", "Émile", "zed"}));
}

} // namespace
} // namespace orvik::app
