/*
 * Checks the X11 window server, the screens and the screen capture on a live desktop by comparing
 * what they answer with what xprop and xwininfo report for the same windows. The fixture opens one
 * window server on the desktop's connection for each test, and the tests find their windows and
 * processes by application name. Tests that need a naming source build a second server on the same
 * connection. Capture results arrive through callbacks, so those tests hand them over in promises
 * and wait for them before comparing. Changes made through X are waited for, either with XSync or
 * by polling, before the next reading counts.
 */
#include "desktop/x_windows_fixture.hpp"
#include "linux/desktop_generation.hpp"
#include "linux/x11/linux_screen_capture.hpp"
#include "linux/x11/linux_screens.hpp"
#include "linux/x11/linux_window_server.hpp"

#include <X11/Xlib.h>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <future>

namespace orvik::linux_desktop {
namespace {

using desktop_test::eventually;
// No axis is flipped here, so the result compares only with rectangles measured from the top left
// of the screen, as xwininfo measures them.
Rect asRect(const desktop_test::Geometry& g) {
    return {g.x, g.y, g.width, g.height};
}

// The result points into `list`, so the list must outlive it and stay unchanged. An entry without
// a number matches no window, and a window that is not listed gives a null pointer.
const platform::WindowInfo* entryFor(const std::vector<platform::WindowInfo>& list,
                                     std::uint32_t window) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const auto& entry) { return entry.number == window; });
    return it == list.end() ? nullptr : &*it;
}

// The RGBA pixels of a rectangle of an image, row by row.
std::vector<std::uint8_t> pixelsIn(const platform::Image& image, int x, int y, int width,
                                   int height) {
    std::vector<std::uint8_t> pixels;
    for (int row = y; row < y + height; ++row) {
        // Nothing clips the rectangle, so it must lie inside the image. The row is widened before
        // it is multiplied, and each pixel takes four bytes: in an image 100 wide, x 2 and y 3
        // start at byte (3 * 100 + 2) * 4 = 1208.
        const auto* start = &image.rgba[(static_cast<std::size_t>(row) * image.width + x) * 4];
        pixels.insert(pixels.end(), start, start + width * 4);
    }
    return pixels;
}

class WindowServerOnDesktop : public XWindowsOnDesktop {
  protected:
    void SetUp() override {
        // The base set-up comes first because the next line dereferences `connection`.
        XWindowsOnDesktop::SetUp();
        server = std::make_unique<LinuxWindowServer>(*connection);
    }
    std::unique_ptr<LinuxWindowServer> server;
};

TEST_F(WindowServerOnDesktop, ListsTheApplicationWindowsFrontToBackWithTheirXFacts) {
    const auto list = server->onScreenWindowList();
    ASSERT_TRUE(list);
    for (const auto& [application, window] : windows) {
        SCOPED_TRACE(application);
        const auto* entry = entryFor(*list, window);
        // Stops the test here when the window is missing, since the checks below dereference the
        // entry.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->ownerPid, pids[application]);
        // The bounds are those of the frame, title bar and borders included, not of the client
        // window inside it.
        EXPECT_EQ(entry->bounds, asRect(desktop_test::frameGeometry(session, window)));
        EXPECT_EQ(entry->name,
                  desktop_test::propertyStrings(session, window, "_NET_WM_NAME").at(0));
        // Without an accessibility source the owner is named by the WM_CLASS class.
        EXPECT_EQ(entry->ownerName,
                  desktop_test::propertyStrings(session, window, "WM_CLASS").at(1));
        EXPECT_EQ(entry->layer, 0);
        EXPECT_EQ(entry->isOnScreen, true);
    }
    // The window manager's stacking order runs bottom to top; the list runs front to back.
    auto stacking = desktop_test::propertyNumbers(session, 0, "_NET_CLIENT_LIST_STACKING");
    std::reverse(stacking.begin(), stacking.end());
    // Only entries the window manager also lists are compared, so other windows on the screen do
    // not disturb the result. With a stacking of A, B, C the list must yield C, B, A; a client
    // that is missing, listed twice or out of order breaks the equality.
    std::vector<std::uint32_t> listed;
    for (const auto& entry : *list)
        if (entry.number &&
            std::find(stacking.begin(), stacking.end(), *entry.number) != stacking.end())
            listed.push_back(*entry.number);
    EXPECT_EQ(listed, stacking);
}

// Sets a window's _NET_WM_NAME from a connection of its own, as its
// application would, and waits until the server has done it.
void retitle(const std::string& display, std::uint32_t window, const std::string& title) {
    // A failed assertion in this helper ends only the helper, and the calling test goes on.
    Display* other = XOpenDisplay(display.c_str());
    ASSERT_NE(other, nullptr);
    // The format is 8 bits per item, so the length is the number of bytes in the title, without a
    // terminating zero.
    XChangeProperty(other, window, XInternAtom(other, "_NET_WM_NAME", False),
                    XInternAtom(other, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()),
                    static_cast<int>(title.size()));
    // Waits until the server has handled the change. A mere flush would only send it, and the next
    // reading could still find the old title.
    XSync(other, False);
    XCloseDisplay(other);
}

// While an observation holds the readings, the window stack is read once per
// desktop generation: a change made since is seen once the generation moves,
// or the hold ends.
TEST_F(WindowServerOnDesktop, AHeldObservationReadsTheWindowsOncePerGeneration) {
    DesktopGeneration generation;
    connection->followGeneration(generation);
    const auto window = windows.at("zenity");
    // A window without a name gives an empty text and a window that is not listed gives a marker,
    // so a failure shows which of the two happened.
    const auto listedTitle = [&] {
        const auto list = server->onScreenWindowList();
        const auto* entry = list ? entryFor(*list, window) : nullptr;
        return entry ? entry->name.value_or("") : std::string("(not listed)");
    };
    const std::string original = listedTitle();
    server->holdWindowReadings(true);
    // This reading inside the hold comes before the renaming, so there is an old title to keep.
    // Without it the next reading could be the first of the hold and show the new title.
    EXPECT_EQ(listedTitle(), original);
    retitle(session.variable("DISPLAY"), window, "Renamed");
    EXPECT_EQ(listedTitle(), original);
    // Moving the generation lets one new reading in, which sees "Renamed". The title is then set
    // back without another move, so the held answer stays "Renamed" until the hold ends.
    generation.advance();
    EXPECT_EQ(listedTitle(), "Renamed");
    retitle(session.variable("DISPLAY"), window, original);
    EXPECT_EQ(listedTitle(), "Renamed");
    server->holdWindowReadings(false);
    EXPECT_EQ(listedTitle(), original);
}

TEST_F(WindowServerOnDesktop, OwnerNamesComeFromTheAccessibilitySourceWhenItKnowsThePid) {
    // The source knows only mousepad's pid, so a single list shows both ways of naming: mousepad
    // takes the source's name, while zenity falls back to its WM_CLASS class.
    LinuxWindowServer named(*connection, [&] {
        return std::vector<AccessibleApplication>{{pids["mousepad"], "Text editor"}};
    });
    const auto list = named.onScreenWindowList();
    ASSERT_TRUE(list);
    EXPECT_EQ(entryFor(*list, windows["mousepad"])->ownerName, "Text editor");
    EXPECT_EQ(entryFor(*list, windows["zenity"])->ownerName, "Zenity");
}

TEST_F(WindowServerOnDesktop, WindowImageHasTheFrameSizeAndUnknownWindowsHaveNone) {
    for (const auto& [application, window] : windows) {
        SCOPED_TRACE(application);
        const auto frame = desktop_test::frameGeometry(session, window);
        const auto image = server->windowImage(window);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, frame.width);
        EXPECT_EQ(image->height, frame.height);
        ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4);
        // A drawn window: opaque, and not one flat colour.
        bool opaque = true;
        // Alpha is the fourth byte of each pixel, so the walk begins at index 3 and goes on in
        // steps of four.
        for (std::size_t i = 3; i < image->rgba.size(); i += 4)
            opaque = opaque && image->rgba[i] == 0xff;
        EXPECT_TRUE(opaque);
        EXPECT_NE(std::adjacent_find(image->rgba.begin(), image->rgba.end(), std::not_equal_to<>()),
                  image->rgba.end());
    }
    // Neither id can name a window: 0 is X's None, and X resource ids fit in 29 bits, which
    // 0x7fffffff exceeds. Both must give a null image instead of an X error that ends the program.
    EXPECT_EQ(server->windowImage(0), nullptr);
    EXPECT_EQ(server->windowImage(0x7fffffff), nullptr);
}

// A window partly covered by another still comes out whole: the covered part
// equals what the same capture showed before it was covered.
TEST_F(WindowServerOnDesktop, CoveredWindowIsCapturedWhole) {
    const std::uint32_t covered = windows["mousepad"];
    const std::uint32_t cover = windows["zenity"];
    // Zenity has to be in front, or it would slide underneath mousepad and cover nothing. Doing
    // this before the first capture also means mousepad is drawn as an inactive window in both
    // images, so a change of focus does not alter its pixels.
    activate("zenity");
    const auto coveredFrame = desktop_test::frameGeometry(session, covered);
    const auto coverStart = desktop_test::windowGeometry(session, cover);
    const auto before = server->windowImage(covered);
    ASSERT_NE(before, nullptr);

    // Zenity's dialog moves over the middle of mousepad's window.
    const int targetX = static_cast<int>(coveredFrame.x + coveredFrame.width / 3);
    const int targetY = static_cast<int>(coveredFrame.y + coveredFrame.height / 3);
    // The access object lives until the lambda returns, so the display is not kept while the test
    // polls. The flush is needed because XMoveWindow only queues its request and has no reply to
    // wait for.
    auto moveCover = [&](int x, int y) {
        auto access = connection->access();
        XMoveWindow(access.display(), cover, x, y);
        XFlush(access.display());
    };
    moveCover(targetX, targetY);
    ASSERT_TRUE(eventually([&] {
        const auto g = desktop_test::frameGeometry(session, cover);
        // The whole frame of the cover must lie within the covered frame, not just its corner. The
        // cover's rectangle is later cut out of mousepad's image, and a part sticking out would
        // read beyond the pixels.
        return g.x >= coveredFrame.x && g.y >= coveredFrame.y &&
               g.x + g.width <= coveredFrame.x + coveredFrame.width &&
               g.y + g.height <= coveredFrame.y + coveredFrame.height;
    })) << "zenity never moved over mousepad";
    // The frame is read again instead of being taken from the target, because the window manager
    // decides where the window and its decorations end up.
    const auto coverFrame = desktop_test::frameGeometry(session, cover);
    const auto after = server->windowImage(covered);
    // Moved back before any assertion can end the test, so a failure does not leave the two
    // windows overlapping.
    moveCover(static_cast<int>(coverStart.x), static_cast<int>(coverStart.y));
    ASSERT_NE(after, nullptr);

    // Equal sizes are a precondition for the comparison below, which uses the same offsets in both
    // images.
    ASSERT_EQ(after->width, before->width);
    ASSERT_EQ(after->height, before->height);
    // Turns screen positions into positions in mousepad's image, whose origin is the corner of its
    // frame: a cover at x 290 over a frame at x 90 begins at column 200.
    const int x = static_cast<int>(coverFrame.x - coveredFrame.x);
    const int y = static_cast<int>(coverFrame.y - coveredFrame.y);
    const int width = static_cast<int>(coverFrame.width);
    const int height = static_cast<int>(coverFrame.height);
    EXPECT_EQ(pixelsIn(*after, x, y, width, height), pixelsIn(*before, x, y, width, height));
}

TEST_F(WindowServerOnDesktop, DisplaysAreTheXvfbScreen) {
    const auto main = server->mainDisplay();
    EXPECT_EQ(server->displayBounds(main), (Rect{0, 0, 1600, 1200}));
    // An id that names no display, 0 included, gives an empty rectangle.
    EXPECT_EQ(server->displayBounds(main + 1), Rect{});
    EXPECT_EQ(server->displayBounds(0), Rect{});
    EXPECT_TRUE(server->preflightScreenCaptureAccess());
    EXPECT_TRUE(server->requestScreenCaptureAccess());
}

TEST_F(WindowServerOnDesktop, ScreensAreTheXvfbScreenWithItsWorkArea) {
    LinuxScreens screens(*connection);
    const auto all = screens.screens();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].frame, (Rect{0, 0, 1600, 1200}));
    // The work area of desktop 0, flipped to the bottom-left convention.
    const auto area = desktop_test::propertyNumbers(session, 0, "_NET_WORKAREA");
    // The property holds x, y, width and height for each desktop in turn, so the first four
    // numbers belong to desktop 0.
    ASSERT_GE(area.size(), 4u);
    // The bottom edge of the area is subtracted from the screen height. An area of 0, 30, 1600,
    // 1170 below a panel at the top gives y = 1200 - (30 + 1170) = 0 and keeps its height of 1170.
    EXPECT_EQ(all[0].visibleFrame, (Rect{double(area[0]), 1200.0 - (area[1] + area[3]),
                                         double(area[2]), double(area[3])}));
    EXPECT_EQ(all[0].backingScaleFactor, 1);
    EXPECT_EQ(all[0].screenNumber, 0u);
    EXPECT_EQ(screens.mainScreen(), all[0]);
}

class ScreenCaptureOnDesktop : public WindowServerOnDesktop {};

// The shareable windows are the window list's, their owners left unnamed:
// naming them would list the accessibility registry for every capture.
TEST_F(ScreenCaptureOnDesktop, ShareableContentIsTheWindowListWithoutItsNames) {
    std::atomic<int> listings = 0;
    LinuxWindowServer named(*connection, [&] {
        ++listings;
        return std::vector<AccessibleApplication>{};
    });
    LinuxScreenCapture capture(named);
    std::promise<std::vector<platform::ShareableWindow>> content;
    // The callback refers to locals of this test, which is sound because the wait below does not
    // end before the callback has set the value. On an error it still sets an empty list, so the
    // wait ends and the test fails on its checks instead of hanging.
    capture.getShareableContent([&](auto windows, auto error) {
        EXPECT_FALSE(error);
        content.set_value(windows.value_or(std::vector<platform::ShareableWindow>{}));
    });
    const auto shared = content.get_future().get();
    // Read before the window list is asked for, because that call does consult the source and
    // raises the count to 1.
    EXPECT_EQ(listings, 0);
    const auto list = named.onScreenWindowList();
    EXPECT_EQ(listings, 1);
    ASSERT_TRUE(list);
    std::vector<platform::ShareableWindow> listed;
    // Repeats the conversion expected of the capture: entries without a number are dropped, and
    // missing bounds become an empty rectangle. The order is kept, so the two lists can be
    // compared index by index.
    for (const auto& window : *list)
        if (window.number)
            listed.push_back({*window.number, window.bounds.value_or(Rect{})});
    ASSERT_EQ(shared.size(), listed.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(shared[i].windowId, listed[i].windowId);
        EXPECT_EQ(shared[i].frame, listed[i].frame);
    }
    for (const auto& [application, window] : windows) {
        auto it = std::find_if(shared.begin(), shared.end(),
                               [&](const auto& w) { return w.windowId == window; });
        ASSERT_NE(it, shared.end()) << application;
        EXPECT_EQ(it->frame, asRect(desktop_test::frameGeometry(session, window)));
    }
}

// Every request completes exactly once: with an image sized to the
// configuration, or with an error for a window that is not there.
TEST_F(ScreenCaptureOnDesktop, EachCaptureCompletesExactlyOnce) {
    const std::uint32_t window = windows["mousepad"];
    const auto frame = desktop_test::frameGeometry(session, window);
    const long width = static_cast<long>(frame.width);
    const long height = static_cast<long>(frame.height);
    struct Case {
        std::uint32_t window;
        long width;
        long height;
        bool preservesAspectRatio;
        int wantWidth; // 0: an error is expected
        int wantHeight;
    };
    // In the third case a window of 600 by 400 gets a box of 600 by 200. Keeping its proportions,
    // the height of 200 allows a width of 600 * 200 / 400 = 300, so the image must be 300 by 200.
    // The second case ignores proportions and fills its box exactly.
    const std::vector<Case> cases{
        {window, width, height, true, int(width), int(height)},
        {window, width / 2, height / 2, false, int(width / 2), int(height / 2)},
        // A box wider than the window's proportions: the height decides.
        {window, width, height / 2, true,
         int(std::lround(double(width) * double(height / 2) / double(height))), int(height / 2)},
        {0x7fffffff, width, height, true, 0, 0},
    };
    constexpr int rounds = 10;
    // One counter and one promise per request, 4 cases times 10 rounds making 40. They are
    // declared outside the block below so that they outlive the capture and its callbacks, also
    // when an assertion leaves the test early.
    std::vector<std::atomic<int>> calls(cases.size() * rounds);
    std::vector<std::promise<std::pair<platform::ImageRef, bool>>> results(calls.size());
    {
        LinuxScreenCapture capture(*server);
        // All requests are issued before the first result is awaited, so they can overlap. Request
        // i runs case i % 4, which mixes the failing case in among the others.
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const Case& c = cases[i % cases.size()];
            platform::StreamConfiguration configuration;
            configuration.width = c.width;
            configuration.height = c.height;
            configuration.scalesToFit = true;
            configuration.preservesAspectRatio = c.preservesAspectRatio;
            capture.captureImage({{c.window, {}}}, configuration,
                                 [&, i](platform::ImageRef image, auto error) {
                                     // Only the first completion sets the promise. Setting it
                                     // twice would throw inside the callback, whereas this way a
                                     // second completion just shows up in the count.
                                     if (++calls[i] == 1)
                                         results[i].set_value({image, error.has_value()});
                                 });
        }
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const Case& c = cases[i % cases.size()];
            // Results are awaited in the order of the requests; since each has its own promise,
            // the order in which they complete does not matter.
            const auto [image, failed] = results[i].get_future().get();
            if (c.wantWidth == 0) {
                EXPECT_TRUE(failed);
                EXPECT_EQ(image, nullptr);
                continue;
            }
            ASSERT_FALSE(failed) << i;
            ASSERT_NE(image, nullptr);
            EXPECT_EQ(image->width, c.wantWidth) << i;
            EXPECT_EQ(image->height, c.wantHeight) << i;
        }
    } // ending the framework lets any late second completion happen before the count
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(calls[i].load(), 1) << i;
}

} // namespace
} // namespace orvik::linux_desktop
