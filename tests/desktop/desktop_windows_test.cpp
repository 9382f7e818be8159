#include "desktop/x_windows_fixture.hpp"
#include "linux/x11/linux_desktop_windows.hpp"
#include "linux/x11/linux_window_server.hpp"

#include <algorithm>

namespace orvik::linux_desktop {
namespace {

using desktop_test::eventually;

class DesktopWindowsOnDesktop : public XWindowsOnDesktop {
  protected:
    DesktopGeneration generation;
    std::unique_ptr<LinuxDesktopWindows> desktopWindows;
    void SetUp() override {
        XWindowsOnDesktop::SetUp();
        desktopWindows = std::make_unique<LinuxDesktopWindows>(*connection, generation);
    }
    std::vector<std::uint32_t> activeWindowByXprop() {
        return desktop_test::propertyNumbers(session, 0, "_NET_ACTIVE_WINDOW");
    }
};

TEST_F(DesktopWindowsOnDesktop, ActivateMakesTheWindowManagerNameTheWindowActive) {
    for (const char* application : {"mousepad", "zenity", "widget-factory"}) {
        SCOPED_TRACE(application);
        const std::uint32_t window = windows[application];
        const auto before = generation.current();
        ASSERT_TRUE(desktopWindows->activate(window));
        EXPECT_GT(generation.current(), before);
        EXPECT_TRUE(eventually(
            [&] { return activeWindowByXprop() == std::vector<std::uint32_t>{window}; }));
        EXPECT_EQ(desktopWindows->activeWindowOwner(), pids[application]);
        // The centre of the active (front) window belongs to its application.
        const auto frame = desktop_test::frameGeometry(session, window);
        EXPECT_EQ(desktopWindows->ownerAt({frame.x + frame.width / 2, frame.y + frame.height / 2}),
                  pids[application]);
    }
    EXPECT_FALSE(desktopWindows->activate(0x7fffffff));
}

TEST_F(DesktopWindowsOnDesktop, OnlyTheActiveShowingWindowIsInFrontAndFocused) {
    LinuxWindowServer server(*connection);
    const std::vector<std::string> applications{"mousepad", "zenity", "widget-factory"};
    for (const auto& application : applications) {
        SCOPED_TRACE(application);
        activate(application);
        EXPECT_TRUE(
            eventually([&] { return server.isInFrontAndFocused(windows[application]) == true; }));
        for (const auto& other : applications) {
            if (other != application) {
                EXPECT_EQ(server.isInFrontAndFocused(windows[other]), false) << other;
            }
        }
    }
    EXPECT_EQ(server.isInFrontAndFocused(0x7fffffff), false);

    const std::uint32_t factory = windows["widget-factory"];
    ASSERT_TRUE(desktopWindows->minimize(factory));
    EXPECT_TRUE(eventually([&] { return server.isInFrontAndFocused(factory) == false; }));
    activate("widget-factory");
}

TEST_F(DesktopWindowsOnDesktop, WindowMatchingByFrameWithinTwoPixelsElseByTheOnlyTitle) {
    const pid_t pid = pids["mousepad"];
    const std::uint32_t window = windows["mousepad"];
    const auto g = desktop_test::frameGeometry(session, window);
    const std::string title = desktop_test::propertyStrings(session, window, "_NET_WM_NAME").at(0);
    EXPECT_EQ(desktopWindows->title(window), title);
    struct Case {
        const char* what;
        pid_t pid;
        Rect frame;
        std::string title;
        std::optional<std::uint32_t> match;
    };
    const std::vector<Case> cases{
        {"exact frame", pid, {g.x, g.y, g.width, g.height}, "", window},
        {"frame off by 2", pid, {g.x + 2, g.y - 2, g.width - 2, g.height + 2}, "", window},
        {"frame off by 3, no title", pid, {g.x + 3, g.y, g.width, g.height}, "", std::nullopt},
        {"other frame, same title", pid, {1, 1, 5, 5}, title, window},
        {"other frame, other title", pid, {1, 1, 5, 5}, "not a title", std::nullopt},
        {"frame of another pid",
         pids["zenity"],
         {g.x, g.y, g.width, g.height},
         title,
         std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(desktopWindows->windowMatching(c.pid, c.frame, c.title), c.match) << c.what;
    EXPECT_EQ(desktopWindows->title(0x7fffffff), "");
}

TEST_F(DesktopWindowsOnDesktop, MinimisedWindowIsHiddenOffScreenAndNotCapturedUntilActivated) {
    const std::uint32_t window = windows["zenity"];
    auto hiddenByXprop = [&] {
        const auto states = desktop_test::propertyAtoms(session, window, "_NET_WM_STATE");
        return std::find(states.begin(), states.end(), "_NET_WM_STATE_HIDDEN") != states.end();
    };
    ASSERT_FALSE(hiddenByXprop());
    EXPECT_FALSE(desktopWindows->isHidden(window));
    const auto before = generation.current();
    ASSERT_TRUE(desktopWindows->minimize(window));
    EXPECT_GT(generation.current(), before);
    ASSERT_TRUE(eventually(hiddenByXprop)) << "the window manager never minimised zenity";
    EXPECT_TRUE(desktopWindows->isHidden(window));

    LinuxWindowServer server(*connection);
    const auto list = server.onScreenWindowList();
    ASSERT_TRUE(list);
    auto entry =
        std::find_if(list->begin(), list->end(), [&](const auto& e) { return e.number == window; });
    ASSERT_NE(entry, list->end());
    EXPECT_EQ(entry->isOnScreen, false);
    EXPECT_EQ(server.windowImage(window), nullptr);

    ASSERT_TRUE(desktopWindows->activate(window));
    EXPECT_TRUE(eventually([&] { return !hiddenByXprop(); }));
    EXPECT_FALSE(desktopWindows->isHidden(window));
    EXPECT_NE(server.windowImage(window), nullptr);
}

} // namespace
} // namespace orvik::linux_desktop
