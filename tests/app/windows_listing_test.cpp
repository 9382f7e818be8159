#include "app/windows/window_candidates.hpp"
#include "app_test_support.hpp"
#include "sim/scene_window.hpp"
#include "sim/window_entry_keys.hpp"

#include <limits>
#include <nlohmann/json.hpp>

namespace orvik::app {
namespace {

using testing::runningApp;
using testing::WindowEntry;
namespace key = sim::window_key;

class WindowsListingTest : public ::testing::Test {
  protected:
    WindowsListingTest() {
        desktop.addApplication(runningApp(pid, "Editor", "com.example.editor"));
    }

    std::vector<std::uint32_t> candidateIds() {
        std::vector<std::uint32_t> ids;
        for (const auto& c : windowCandidates(desktop.platform().windowServer, pid))
            ids.push_back(c.windowId);
        return ids;
    }
    void add(const WindowEntry& entry) { desktop.addWindowEntry(entry.info()); }
    // The entry of WindowEntry{id, pid} with one key changed (or removed, for a
    // null value), read as a scene's raw window entry is.
    void addWith(std::uint32_t id, const char* name, std::optional<platform::Value> value) {
        auto entry = rawEntry(id);
        if (value)
            entry[name] = *value;
        else
            entry.erase(name);
        desktop.addWindowEntry(sim::rawWindow(entry));
    }
    platform::Dictionary rawEntry(std::uint32_t id) const {
        namespace bk = sim::bounds_key;
        return {{key::number, std::int64_t{id}},
                {key::ownerPid, std::int64_t{pid}},
                {key::layer, std::int64_t{0}},
                {key::bounds,
                 platform::Dictionary{
                     {bk::x, 0.0}, {bk::y, 0.0}, {bk::width, 800.0}, {bk::height, 600.0}}},
                {key::alpha, 1.0},
                {key::sharingState, std::int64_t{1}},
                {key::isOnscreen, true}};
    }

    const pid_t pid = 500;
    sim::SimDesktop desktop;
    Provider provider{desktop.platform()};
};

TEST_F(WindowsListingTest, CandidatesKeepOnlyWellFormedVisibleWindowsOfTheApplication) {
    add({1, pid});
    add({2, 501});                                  // another application
    add({3, pid, {0, 0, 47, 600}});                 // 47 points wide
    add({4, pid, {0, 0, 600, 47}});                 // 47 points high
    addWith(5, key::alpha, 0.01);                   // nearly transparent
    addWith(6, key::sharingState, std::int64_t{0}); // not shared
    addWith(7, key::sharingState, 0.0);             // not shared, as a floating number
    addWith(8, key::ownerPid, "500");               // owner of the wrong type
    addWith(9, key::ownerPid, 500.5);               // owner not an integer
    addWith(10, key::number, std::nullopt);         // no window number
    addWith(11, key::layer, 0.5);                   // layer not an integer
    addWith(12, key::bounds, std::nullopt);         // no bounds
    addWith(13, key::bounds,
            platform::Dictionary{
                {sim::bounds_key::x, 0}, {sim::bounds_key::y, 0}, {sim::bounds_key::width, 100}});
    addWith(17, key::bounds, // bounds results could not carry
            platform::Dictionary{{sim::bounds_key::x, 0.0},
                                 {sim::bounds_key::y, 0.0},
                                 {sim::bounds_key::width, std::numeric_limits<double>::infinity()},
                                 {sim::bounds_key::height, 100.0}});
    addWith(18, key::alpha, std::numeric_limits<double>::quiet_NaN()); // not above 0.01
    addWith(19, key::alpha, -std::numeric_limits<double>::infinity());
    addWith(14, key::alpha, 0.011);                 // kept: more than 0.01
    addWith(15, key::ownerPid, 500.0);              // kept: an integral floating number
    addWith(16, key::layer, std::int64_t{1} << 40); // kept on a high layer
    // 14 ranks below 15 for its opacity; 16 below all for its layer.
    EXPECT_EQ(candidateIds(), (std::vector<std::uint32_t>{1, 15, 14, 16}));
}

TEST_F(WindowsListingTest, MissingOptionalKeysGiveOpaqueOnScreenUntitledCandidates) {
    auto entry = rawEntry(1);
    for (const char* name : {key::alpha, key::isOnscreen, key::name, key::sharingState})
        entry.erase(name);
    desktop.addWindowEntry(sim::rawWindow(entry));
    addWith(2, key::alpha, "0.001"); // not a number: counts as missing
    addWith(3, key::isOnscreen, 0);  // not a boolean: on screen
    addWith(4, key::name, 42);       // not a string: no title
    addWith(5, key::alpha, std::numeric_limits<double>::infinity()); // results show it opaque
    auto candidates = windowCandidates(desktop.platform().windowServer, pid);
    ASSERT_EQ(candidates.size(), 5u);
    for (const auto& c : candidates) {
        SCOPED_TRACE(c.windowId);
        EXPECT_EQ(c.alpha, 1.0);
        EXPECT_TRUE(c.isOnScreen);
        EXPECT_EQ(c.title, std::nullopt);
    }
    EXPECT_EQ(candidates[0].sharingState, std::nullopt);
    EXPECT_EQ(candidates[1].sharingState, 1);
}

TEST_F(WindowsListingTest, CandidatesAreRankedWithTiesInServerOrder) {
    add({1, pid, {0, 0, 1000, 800}});                       // untitled, larger
    add({2, pid, {0, 0, 500, 400}, 0, "Document"});         // titled wins
    add({3, pid, {0, 0, 3000, 3000}, 3, "Floating panel"}); // other layers lose
    add({4, pid, {0, 0, 1000, 800}});                       // ties with 1
    EXPECT_EQ(candidateIds(), (std::vector<std::uint32_t>{2, 1, 4, 3}));
    desktop.setWindowListAvailable(false);
    EXPECT_TRUE(candidateIds().empty());
}

TEST_F(WindowsListingTest, ListWindowsNumbersOnlyNormalLayerWindows) {
    desktop.setScreens({{{0, 0, 1440, 900}, {}, 2, 1}, {{1440, 0, 1920, 1080}, {}, 1, 2}}, 0);
    add({30, pid, {-0.5, 10.5, 100.5, 200.49}, 0, "Small"});
    add({31, pid, {100, 100, 2000, 2000}, 8, "Panel"});
    auto big = WindowEntry{32, pid, {1500, 20, 800, 600}, 0, "Big"}.info();
    big.isOnScreen = false;
    big.alpha = 0.5;
    desktop.addWindowEntry(big);
    add({33, pid, {5000, 5000, 60, 60}});
    // Ranked: the small window's title, full opacity and being on screen
    // outweigh the big one's area.

    auto result = provider.handle("listWindows", testing::paramsFrom(R"({"app": " editor "})"));
    EXPECT_EQ(result["app"], nlohmann::json::parse(R"({"name": "Editor",
        "bundleId": "com.example.editor", "pid": 500, "isRunning": true, "lastUsedAt": null,
        "useCount": null})"));
    const auto appIdentity = nlohmann::json::parse(
        R"({"name": "Editor", "bundleId": "com.example.editor", "pid": 500})");
    auto expected = nlohmann::json::array();
    expected.push_back({{"index", 0},
                        {"app", appIdentity},
                        {"id", 30},
                        {"title", "Small"},
                        {"x", -1},
                        {"y", 11},
                        {"width", 101},
                        {"height", 200},
                        {"isMinimized", false},
                        {"isOffscreen", false},
                        {"screenIndex", 0},
                        {"isMain", nullptr},
                        {"platform", {{"layer", 0}, {"alpha", 1.0}}}});
    expected.push_back({{"index", 1},
                        {"app", appIdentity},
                        {"id", 32},
                        {"title", "Big"},
                        {"x", 1500},
                        {"y", 20},
                        {"width", 800},
                        {"height", 600},
                        {"isMinimized", false},
                        {"isOffscreen", true},
                        {"screenIndex", 1},
                        {"isMain", nullptr},
                        {"platform", {{"layer", 0}, {"alpha", 0.5}}}});
    expected.push_back({{"index", 2},
                        {"app", appIdentity},
                        {"id", 33},
                        {"title", ""},
                        {"x", 5000},
                        {"y", 5000},
                        {"width", 60},
                        {"height", 60},
                        {"isMinimized", false},
                        {"isOffscreen", false},
                        {"screenIndex", nullptr},
                        {"isMain", nullptr},
                        {"platform", {{"layer", 0}, {"alpha", 1.0}}}});
    EXPECT_EQ(result["windows"], expected);
}

TEST_F(WindowsListingTest, AnApplicationWithoutWindowsListsNone) {
    add({40, 777});
    auto result = provider.handle("listWindows", testing::paramsFrom(R"({"app": "pid:500"})"));
    EXPECT_EQ(result["windows"], nlohmann::json::array());
}

} // namespace
} // namespace orvik::app
