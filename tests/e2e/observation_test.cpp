#include "desktop/x_tools.hpp"
#include "e2e/end_to_end_test.hpp"

#include <gtest/gtest.h>

namespace orvik::e2e {
namespace {

using desktop_test::clientWindowOf;
using desktop_test::frameGeometry;
using desktop_test::propertyStrings;

using ObservationTest = EndToEndTest;

// The session's applications, with the bundle identifiers their windows carry.
struct SessionApplication {
    std::string started; // the session's name for it
    std::string name;    // what the provider calls it
};
const std::vector<SessionApplication> sessionApplications = {
    {"widget-factory", "gtk3-widget-factory"},
    {"mousepad", "mousepad"},
    {"zenity", "zenity"},
};

// What the desktop knows an application by: the GTK application id its
// window carries, else null.
json gtkApplicationId(const desktop_test::DesktopSession& desktop, pid_t pid) {
    const auto ids = propertyStrings(desktop, clientWindowOf(desktop, pid), "_GTK_APPLICATION_ID");
    return ids.empty() ? json(nullptr) : json(ids.front());
}

TEST_F(ObservationTest, ListAppsNamesTheSessionsApplicationsWithTheirPidsAndIdentifiers) {
    const auto apps = provider.result("listApps")["apps"];
    for (const auto& application : sessionApplications) {
        SCOPED_TRACE(application.name);
        const pid_t pid = desktop.startedPid(application.started);
        const auto listed = std::find_if(apps.begin(), apps.end(),
                                         [&](const json& app) { return app["pid"] == pid; });
        ASSERT_NE(listed, apps.end()) << apps.dump();
        EXPECT_EQ((*listed)["name"], application.name);
        EXPECT_EQ((*listed)["bundleId"], gtkApplicationId(desktop, pid));
        EXPECT_EQ((*listed)["isRunning"], true);
    }
}

TEST_F(ObservationTest, ListWindowsGivesTheFramesGeometryAndTitle) {
    for (const auto& application : sessionApplications) {
        SCOPED_TRACE(application.name);
        const pid_t pid = desktop.startedPid(application.started);
        const auto windows = provider.result("listWindows", {{"app", pidQuery(pid)}})["windows"];
        ASSERT_EQ(windows.size(), 1u) << windows.dump();
        const auto& window = windows[0];
        const auto client = clientWindowOf(desktop, pid);
        const auto frame = frameGeometry(desktop, client);
        EXPECT_EQ(window["x"], frame.x);
        EXPECT_EQ(window["y"], frame.y);
        EXPECT_EQ(window["width"], frame.width);
        EXPECT_EQ(window["height"], frame.height);
        const auto titles = propertyStrings(desktop, client, "_NET_WM_NAME");
        EXPECT_EQ(window["title"], titles.empty() ? "" : titles.front());
    }
}

} // namespace
} // namespace orvik::e2e
