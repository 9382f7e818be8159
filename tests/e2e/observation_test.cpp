/*
 * Checks what the provider reports about the session's applications against other sources: window
 * properties and frame geometry for the lists, AT-SPI for the controls in an outline, and a second
 * capture for the screenshot. The tables at file level give the loops their cases, while geometry,
 * titles, states and slider values are read from the running desktop.
 */
#include "desktop/x_tools.hpp"
#include "e2e/cover_window.hpp"
#include "e2e/end_to_end_test.hpp"
#include "e2e/png_image.hpp"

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

// Finds each application by its process id and only then compares the name, so a wrong name shows
// up as such. Further applications in the list do no harm.
TEST_F(ObservationTest, ListAppsNamesTheSessionsApplicationsWithTheirPidsAndIdentifiers) {
    const auto apps = provider.result("listApps")["apps"];
    for (const auto& application : sessionApplications) {
        SCOPED_TRACE(application.name);
        const pid_t pid = desktop.startedPid(application.started);
        const auto listed = std::find_if(apps.begin(), apps.end(),
                                         [&](const json& app) { return app["pid"] == pid; });
        // Has to stop the test, because the lines below dereference the iterator.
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
        // Position and size are expected from the frame, but the title from the client window.
        const auto frame = frameGeometry(desktop, client);
        EXPECT_EQ(window["x"], frame.x);
        EXPECT_EQ(window["y"], frame.y);
        EXPECT_EQ(window["width"], frame.width);
        EXPECT_EQ(window["height"], frame.height);
        const auto titles = propertyStrings(desktop, client, "_NET_WM_NAME");
        // A window without the title property must be listed with an empty title.
        EXPECT_EQ(window["title"], titles.empty() ? "" : titles.front());
    }
}

// Controls of the widget factory's first page: AT-SPI's role, the outline's
// and the name.
struct Control {
    std::string atspiRole;
    std::string outlineRole;
    std::string name;
};
// Several elements may share a role and a name, so the test compares counts instead of single
// elements.
const std::vector<Control> factoryControls = {
    {"check box", "checkbox", "checkbutton"},
    {"radio button", "radio button", "radiobutton"},
    {"toggle button", "toggle button", "togglebutton"},
    {"page tab", "tab", "page 1"},
    {"page tab", "tab", "page 2"},
    {"page tab", "tab", "page 3"},
};

// Takes the number of showing elements in AT-SPI as the truth for each control, then requires as
// many outline lines, and as many of them marked disabled.
TEST_F(ObservationTest, TheWidgetFactorysOutlineHoldsEveryControlAtSpiShows) {
    const pid_t factory = desktop.startedPid("widget-factory");
    const auto atspi = probe(factory);
    const auto state = observe(pidQuery(factory));
    expectGoldenOutline(state, "gtk3_widget_factory", Focus::sharedApplication);
    const auto tree = treeOf(state);
    for (const auto& control : factoryControls) {
        SCOPED_TRACE(control.outlineRole + " " + control.name);
        std::size_t showing = 0;
        std::size_t disabled = 0;
        for (const auto& element : atspi.elements(control.atspiRole)) {
            if (element["name"] == control.name && hasState(element, "showing")) {
                ++showing;
                // GTK 3 takes ENABLED from an inconsistent check box, which
                // stays SENSITIVE and can be clicked.
                disabled += hasState(element, "enabled") || hasState(element, "sensitive") ? 0 : 1;
            }
        }
        // Without this, a control that AT-SPI does not show would pass with 0 on both sides.
        EXPECT_GT(showing, 0u);
        // The comma closes the name: " page 1," does not match a tab called page 10.
        const auto named = " " + control.name + ",";
        EXPECT_EQ(countLines(tree, "^" + control.outlineRole + " \\([^)]*\\)" + named), showing)
            << tree;
        EXPECT_EQ(countLines(tree, "^" + control.outlineRole + " \\([^)]*disabled[^)]*\\)" + named),
                  disabled);
    }
    // Sliders have no names: each one showing has a line with its value.
    for (const auto& slider : atspi.elements("slider")) {
        if (!hasState(slider, "showing"))
            continue;
        // The cast drops the fraction, so 50.7 is looked for as 50.
        const auto value = std::to_string(static_cast<long>(slider["value"].get<double>()));
        const std::string settable = hasState(slider, "enabled") || hasState(slider, "sensitive")
                                         ? "settable"
                                         : "disabled, settable";
        // Asks for at least one line, since sliders with the same state and value match the same
        // lines.
        EXPECT_GT(countLines(tree, "^slider \\(" + settable + "\\).*, Value: " + value + "$"), 0u)
            << settable << " " << value << "\n"
            << tree;
    }
}

// The part of an image inside a rectangle, row by row.
std::vector<std::uint8_t> region(const RgbaImage& image, Rectangle area) {
    std::vector<std::uint8_t> bytes;
    // Each row is copied from its first pixel up to the one past its last, so the area must lie
    // inside the image.
    for (int y = area.y; y < area.y + area.height; ++y)
        bytes.insert(bytes.end(), image.pixel(area.x, y), image.pixel(area.x + area.width, y));
    return bytes;
}

// Captures the window bare and then with a cover over its middle, and compares that part pixel by
// pixel. No magenta shows that the cover is not in the picture; the share of equal pixels shows
// that the window's own content is.
TEST_F(ObservationTest, TheScreenshotHasTheWindowsSizeAndShowsItWholeWhenCovered) {
    const pid_t factory = desktop.startedPid("widget-factory");
    const auto frame = frameGeometry(desktop, clientWindowOf(desktop, factory));
    // A lambda that returns a value cannot use ASSERT, so a failed decoding is recorded and an
    // empty image goes on to the size checks of the caller.
    const auto capture = [&] {
        const auto state = provider.result("getAppState", {{"app", pidQuery(factory)}});
        EXPECT_EQ(state["screenshotStatus"]["state"], "captured") << state["screenshotStatus"];
        const auto& screenshot = state["screenshot"];
        auto image = decodeScreenshot(screenshot.value("data", ""));
        EXPECT_TRUE(image);
        if (image) {
            EXPECT_EQ(screenshot["width"], image->width);
            EXPECT_EQ(screenshot["height"], image->height);
        }
        return image.value_or(RgbaImage{});
    };
    const auto uncovered = capture();
    EXPECT_EQ(uncovered.width, frame.width);
    EXPECT_EQ(uncovered.height, frame.height);
    // Also keeps the covered area from being empty: a side of 201 pixels still gives an offset of
    // 50 and a length of 100.
    ASSERT_GT(uncovered.width, 200);
    ASSERT_GT(uncovered.height, 200);

    // A magenta window over the middle of the factory's window.
    const Rectangle covered{uncovered.width / 4, uncovered.height / 4, uncovered.width / 2,
                            uncovered.height / 2};
    std::vector<std::uint8_t> coveredRegion;
    {
        // The area is in image coordinates and the cover needs screen coordinates, so the frame's
        // corner is added. With the frame at x 100 and an image 800 wide, the cover spans x 300 to
        // 700. It is gone at the end of this block.
        CoverWindow cover(desktop.variable("DISPLAY"),
                          {static_cast<int>(frame.x) + covered.x,
                           static_cast<int>(frame.y) + covered.y, covered.width, covered.height},
                          0xff00ff);
        const auto image = capture();
        // Equal sizes give both regions the same length, which the loop below relies on when it
        // indexes the first capture.
        ASSERT_EQ(image.width, uncovered.width);
        ASSERT_EQ(image.height, uncovered.height);
        coveredRegion = region(image, covered);
    }
    std::size_t magenta = 0;
    // Counts pixels whose four bytes all agree. An area of 400 by 300 has 480000 bytes, so 120000
    // pixels, of which more than 117600 must be the same.
    std::size_t same = 0;
    const auto before = region(uncovered, covered);
    for (std::size_t i = 0; i < coveredRegion.size(); i += 4) {
        magenta +=
            coveredRegion[i] == 0xff && coveredRegion[i + 1] == 0 && coveredRegion[i + 2] == 0xff;
        same += std::equal(&coveredRegion[i], &coveredRegion[i] + 4, &before[i]);
    }
    EXPECT_EQ(magenta, 0u);
    // Spinners turn between the two captures; everything else stays.
    EXPECT_GT(same, coveredRegion.size() / 4 * 98 / 100);
}

} // namespace
} // namespace orvik::e2e
