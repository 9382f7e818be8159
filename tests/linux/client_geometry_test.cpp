#include "linux/x11/client_geometry.hpp"

#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

TEST(ContentOrigin, FollowsGtksDeclaredMarginsElseCentresTheContent) {
    struct Case {
        const char* what;
        ClientGeometry window;
        Size content;
        Point origin;
    };
    const Case cases[] = {
        // GTK 4 under a window manager that draws no shadows: a 5-pixel border.
        {"border inside the window", {{1235, 0, 365, 496}, std::nullopt}, {355, 486}, {1240, 5}},
        {"content filling the window",
         {{200, 100, 640, 480}, std::nullopt},
         {640, 480},
         {200, 100}},
        // A margin of an odd number of pixels puts the extra one after the content.
        {"odd difference", {{10, 20, 101, 60}, std::nullopt}, {90, 51}, {15, 24}},
        // Shadows GTK declares may differ on each side; only left and top place it.
        {"declared margins",
         {{300, 40, 700, 560}, FrameExtents{23, 25, 15, 31}},
         {652, 514},
         {323, 55}},
        {"declared margins win over the sizes",
         {{300, 40, 700, 560}, FrameExtents{0, 0, 0, 0}},
         {652, 514},
         {300, 40}},
        {"window off the screen's left edge",
         {{-150, -20, 365, 496}, std::nullopt},
         {355, 486},
         {-145, -15}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(contentOrigin(c.window, c.content), c.origin) << c.what;
}

} // namespace
} // namespace orvik::linux_desktop
