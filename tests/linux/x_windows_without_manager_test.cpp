// Google Test comes before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>

#include "linux/process/proc_files.hpp"
#include "linux/x11/linux_desktop_windows.hpp"
#include "linux/x11/linux_screens.hpp"
#include "linux/x11/linux_window_server.hpp"
#include "linux/x11/linux_workspace.hpp"
#include "linux/x11/window_server_connection.hpp"
#include "support/xvfb_server.hpp"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <unistd.h>

namespace orvik::linux_desktop {
namespace {

// A bare X server without a window manager, with two windows of this process
// that this test draws itself (solid colours) and that overlap.
class XWithoutWindowManager : public ::testing::Test {
  protected:
    void SetUp() override {
        // The server's connection first: windows created after it are redirected from the start.
        connection_ = WindowServerConnection::open(server_.display());
        ASSERT_NE(connection_, nullptr);
        // The windows belong to a second connection, as those of another program would, so the
        // code under test meets them through the server and not as its own.
        client_ = openDisplay(server_.display());
        ASSERT_NE(client_, nullptr);
        // Lower spans x 100 to 400 and y 100 to 300; upper spans x 250 to 450 and y 150 to 350.
        // They share the 150 by 150 square from (250, 150), and upper covers it because a new
        // window goes on top of its siblings.
        lower_ = createWindow(100, 100, 300, 200, 0xff0000, "Lower window");
        upper_ = createWindow(250, 150, 200, 200, 0x0000ff, "Upper window");
    }

    // Creates and maps a window filled with one colour. Passing false for withPid leaves out
    // _NET_WM_PID, so the owner has to be found another way.
    Window createWindow(int x, int y, int width, int height, unsigned long pixel,
                        const std::string& title, bool withPid = true) {
        Display* display = client_.get();
        Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), x, y, width,
                                            height, 0, 0, pixel);
        // Format 32 data is handed to Xlib as longs, so the pid is widened before its address is
        // passed.
        const unsigned long pid = static_cast<unsigned long>(getpid());
        if (withPid)
            XChangeProperty(display, window, internAtom(display, "_NET_WM_PID"), XA_CARDINAL, 32,
                            PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
        XStoreName(display, window, title.c_str());
        XMapWindow(display, window);
        // Waits until the server has handled the requests; otherwise the other connection could
        // look before the window exists or is mapped.
        XSync(display, False);
        return window;
    }

    // Reduces the server's list to window numbers in their listed order. A failed list or an entry
    // without a number throws from value(), which fails the test.
    std::vector<std::uint32_t> listedWindows(LinuxWindowServer& server) {
        std::vector<std::uint32_t> listed;
        const auto list = server.onScreenWindowList();
        for (const auto& entry : list.value())
            listed.push_back(entry.number.value());
        return listed;
    }

    // Declared first and so destroyed last: both connections are released while the X server
    // object still exists.
    testing::XvfbServer server_;
    std::unique_ptr<WindowServerConnection> connection_;
    DisplayPtr client_;
    Window lower_ = None;
    Window upper_ = None;
};

TEST_F(XWithoutWindowManager, RootChildrenAreTheWindowsFrontToBack) {
    LinuxWindowServer server(*connection_);
    const auto list = server.onScreenWindowList();
    ASSERT_TRUE(list);
    // Upper was created last and is in front, so it is listed first, and index 1 below is the
    // lower window.
    ASSERT_EQ(listedWindows(server),
              (std::vector<std::uint32_t>{std::uint32_t(upper_), std::uint32_t(lower_)}));
    const auto& lower = (*list)[1];
    EXPECT_EQ(lower.ownerPid, getpid());
    EXPECT_EQ(lower.name, "Lower window");
    ASSERT_TRUE(lower.bounds);
    EXPECT_EQ(lower.bounds->x, 100);
    EXPECT_EQ(lower.bounds->width, 300);
    // Screen and display are the server's root.
    Display* display = client_.get();
    // With no window manager there is no panel or work area to subtract, so the screen frame is
    // expected to equal the full root size.
    const Rect root{0, 0, double(DisplayWidth(display, 0)), double(DisplayHeight(display, 0))};
    EXPECT_EQ(server.displayBounds(server.mainDisplay()), root);
    EXPECT_EQ(LinuxScreens(*connection_).screens().at(0).frame, root);
}

// The number of opaque pure red pixels of an image.
std::size_t redPixels(const platform::Image& image) {
    // Pixels are four bytes in the order red, green, blue, alpha. The alpha test means that a
    // transparent or unfilled pixel is not counted even if its colour is right.
    std::size_t red = 0;
    for (std::size_t i = 0; i < image.rgba.size(); i += 4)
        red += image.rgba[i] == 0xff && image.rgba[i + 1] == 0 && image.rgba[i + 2] == 0 &&
               image.rgba[i + 3] == 0xff;
    return red;
}

// Without _NET_WM_PID the X resource extension names the client's process.
TEST_F(XWithoutWindowManager, OwnerWithoutThePidPropertyComesFromTheServer) {
    // Created after the two windows of SetUp, so it is on top and is the front entry checked
    // below.
    const Window anonymous = createWindow(0, 0, 50, 50, 0x00ff00, "No pid", false);
    LinuxWindowServer server(*connection_);
    const auto list = server.onScreenWindowList();
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->empty());
    const auto& front = list->front();
    EXPECT_EQ(front.number, std::uint32_t(anonymous));
    EXPECT_EQ(front.ownerPid, getpid());
    // No WM_CLASS either: the owner is named by its process name.
    EXPECT_EQ(front.ownerName, processName(getpid()).value());
}

TEST_F(XWithoutWindowManager, CoveredWindowComesOutInItsOwnColourEverywhere) {
    LinuxWindowServer server(*connection_);
    const auto image = server.windowImage(lower_);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width, 300);
    ASSERT_EQ(image->height, 200);
    // All 60,000 pixels must be red. A copy taken from the screen would show upper's blue in the
    // shared 150 by 150 square, 22,500 pixels.
    EXPECT_EQ(redPixels(*image), 300u * 200u);

    // An unmapped window still exists but has no picture, and a destroyed one is no longer known
    // to the server; both must give a null image rather than an error that ends the process. Each
    // XSync makes sure the change has happened before the capture.
    XUnmapWindow(client_.get(), lower_);
    XSync(client_.get(), False);
    EXPECT_EQ(server.windowImage(lower_), nullptr);
    XDestroyWindow(client_.get(), lower_);
    XSync(client_.get(), False);
    EXPECT_EQ(server.windowImage(lower_), nullptr);
}

TEST_F(XWithoutWindowManager, WindowPartlyOffTheScreenIsCapturedWhole) {
    const int screenWidth = DisplayWidth(client_.get(), 0);
    // Just 100 of its 300 columns are on the screen, so an image clipped to the screen would be
    // 100 wide.
    const Window edge = createWindow(screenWidth - 100, 10, 300, 200, 0xff0000, "At the edge");
    LinuxWindowServer server(*connection_);
    const auto image = server.windowImage(edge);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 300);
    EXPECT_EQ(redPixels(*image), 300u * 200u);
}

TEST_F(XWithoutWindowManager, ActivatingRaisesAndFocusesTheWindowItself) {
    // Shared by the windows object and the workspace below. It is declared before them and
    // therefore outlives both.
    DesktopGeneration generation;
    LinuxDesktopWindows windows(*connection_, generation);
    LinuxWindowServer server(*connection_);
    EXPECT_EQ(windows.activeWindowOwner(), std::nullopt); // no window manager, no active window
    ASSERT_TRUE(windows.activate(lower_));
    // A successful activation moves the counter on by one, from 0.
    EXPECT_EQ(generation.current(), 1u);
    XSync(client_.get(), False);
    EXPECT_EQ(listedWindows(server),
              (std::vector<std::uint32_t>{std::uint32_t(lower_), std::uint32_t(upper_)}));
    Window focus = None;
    int revert = 0;
    // Asks the server through the client's connection, so the focus is confirmed independently of
    // the code that set it.
    XGetInputFocus(client_.get(), &focus, &revert);
    EXPECT_EQ(focus, lower_);
    // In front, but with no window manager nothing says which window is active.
    EXPECT_EQ(server.isInFrontAndFocused(lower_), std::nullopt);
    LinuxWorkspace workspace(*connection_, generation);
    // The workspace still finds a frontmost application although no active window is published;
    // the raised window belongs to this process.
    const auto front = workspace.frontmostApplication();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->pid, getpid());
    // The overlap now shows the lower window; outside every window nobody owns the point.
    EXPECT_EQ(windows.ownerAt({300, 200}), getpid());
    EXPECT_EQ(windows.ownerAt({5, 5}), std::nullopt);
}

TEST(ScaleFactorFromResources, IsXftDpiOverNinetySix) {
    struct Case {
        std::string resources;
        double factor;
    };
    // The factor is the value divided by 96, so 192 gives 2 and 144 gives 1.5. The entry may
    // follow other resources and have a tab before its number. A missing, non-numeric, negative or
    // zero value gives 1, so the factor never becomes zero or negative in these cases.
    const std::vector<Case> cases{
        {"", 1},
        {"Xft.dpi:\t192\n", 2},
        {"Xcursor.size: 24\nXft.dpi: 144\nXft.antialias: 1\n", 1.5},
        {"Xft.dpi: none\n", 1},
        {"Xft.dpi: -96\n", 1},
        {"Xft.dpi: 0\n", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scaleFactorFromResources(c.resources), c.factor) << c.resources;
}

} // namespace
} // namespace orvik::linux_desktop
