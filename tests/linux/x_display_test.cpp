// Google Test comes before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>

#include "linux/x11/x_display.hpp"
#include "support/xvfb_server.hpp"

#include <X11/Xatom.h>

namespace orvik::linux_desktop {
namespace {

class XDisplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display_ = openDisplay(server_.display());
        ASSERT_NE(display_, nullptr);
        window_ = XCreateSimpleWindow(display_.get(), DefaultRootWindow(display_.get()), 0, 0, 10,
                                      10, 0, 0, 0);
    }

    testing::XvfbServer server_;
    DisplayPtr display_;
    Window window_ = None;
};

TEST_F(XDisplayTest, ReadsTextAndItemPropertiesAsStored) {
    Display* display = display_.get();
    const Atom title = internAtom(display, "_NET_WM_NAME");
    const Atom utf8 = internAtom(display, "UTF8_STRING");
    const std::string text = "caf\xc3\xa9 \xe2\x98\x83";
    XChangeProperty(display, window_, title, utf8, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text.data()),
                    static_cast<int>(text.size()));
    const Atom pid = internAtom(display, "_NET_WM_PID");
    // Xlib takes 32-bit items as longs; the top value checks it does not come back sign-extended.
    const unsigned long values[] = {4242, 0xffffffffUL};
    XChangeProperty(display, window_, pid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values), 2);

    EXPECT_EQ(textProperty(display, window_, title), text);
    EXPECT_EQ(itemsProperty(display, window_, pid),
              (std::vector<std::uint32_t>{4242, 0xffffffffU}));
    // Each read refuses the other's format rather than reinterpreting the bytes.
    EXPECT_EQ(itemsProperty(display, window_, title), std::nullopt);
    EXPECT_EQ(textProperty(display, window_, pid), std::nullopt);

    // An empty property is present and empty (an empty _NET_WM_STATE, an empty title).
    XChangeProperty(display, window_, pid, XA_CARDINAL, 32, PropModeReplace, nullptr, 0);
    XChangeProperty(display, window_, title, utf8, 8, PropModeReplace, nullptr, 0);
    EXPECT_EQ(itemsProperty(display, window_, pid), std::vector<std::uint32_t>{});
    EXPECT_EQ(textProperty(display, window_, title), "");
}

TEST_F(XDisplayTest, MissingPropertyOrVanishedWindowIsAbsentAndTheProcessGoesOn) {
    Display* display = display_.get();
    const Atom title = internAtom(display, "_NET_WM_NAME");
    EXPECT_EQ(textProperty(display, window_, title), std::nullopt);

    XDestroyWindow(display, window_);
    XSync(display, False);
    EXPECT_EQ(textProperty(display, window_, title), std::nullopt);
    EXPECT_EQ(itemsProperty(display, window_, title), std::nullopt);
    // The connection still answers after the errors.
    EXPECT_NE(internAtom(display, "WM_NAME"), None);
}

} // namespace
} // namespace orvik::linux_desktop
