// Google Test comes before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>

#include "linux/input/linux_event_synthesis.hpp"
#include "support/child_process.hpp"
#include "support/xvfb_server.hpp"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

#include <array>
#include <poll.h>
#include <thread>

namespace orvik::linux_desktop {
namespace {

using namespace std::chrono_literals;
using platform::Event;
using platform::EventTap;
using platform::MouseButton;
using platform::MouseEventType;
using SteadyClock = std::chrono::steady_clock;

constexpr std::uint16_t anyKey = virtual_key::a;

// A test window on the test's own connection that reports the pointer and
// keyboard events it receives.
class EventSynthesisTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display_ = XOpenDisplay(server_.display().c_str());
        ASSERT_NE(display_, nullptr);
        window_ =
            XCreateSimpleWindow(display_, DefaultRootWindow(display_), 50, 40, 400, 300, 0, 0, 0);
        XSelectInput(display_, window_,
                     KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                         StructureNotifyMask);
        XMapWindow(display_, window_);
        XEvent mapped;
        XWindowEvent(display_, window_, StructureNotifyMask, &mapped);
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XSync(display_, False);
    }
    void TearDown() override {
        if (display_) {
            XCloseDisplay(display_);
        }
    }

    // The next key or button event of the window (skipping others); fails after a while.
    XEvent nextInput() {
        const auto deadline = SteadyClock::now() + 3s;
        while (SteadyClock::now() < deadline) {
            while (XPending(display_) > 0) {
                XEvent event;
                XNextEvent(display_, &event);
                if (event.type == KeyPress || event.type == KeyRelease ||
                    event.type == ButtonPress || event.type == ButtonRelease) {
                    return event;
                }
            }
            pollfd entry{ConnectionNumber(display_), POLLIN, 0};
            poll(&entry, 1, 50);
        }
        ADD_FAILURE() << "no input event arrived";
        return XEvent{};
    }

    Event mouse(MouseEventType type, Point at, MouseButton button = MouseButton::left) {
        return *events_.createMouseEvent(nullptr, type, at, button);
    }
    Event keyEvent(std::uint16_t code, bool down, std::uint64_t flags) {
        auto event = *events_.createKeyboardEvent(nullptr, code, down);
        event.flags = flags;
        return event;
    }

    // The modifier keys down on the server, read independently of the synthesis.
    std::vector<KeySym> heldModifiers() {
        std::array<char, 32> keys{};
        XQueryKeymap(display_, keys.data());
        std::vector<KeySym> held;
        for (const KeySym modifier : {XK_Shift_L, XK_Control_L, XK_Alt_L, XK_ISO_Level3_Shift}) {
            const KeyCode code = XKeysymToKeycode(display_, modifier);
            if (keys[code / 8] & (1 << (code % 8))) {
                held.push_back(modifier);
            }
        }
        return held;
    }

    testing::XvfbServer server_;
    DesktopGeneration generation_;
    LinuxEventSynthesis events_{generation_, {}, server_.display()};
    Display* display_ = nullptr;
    Window window_ = None;
};

TEST_F(EventSynthesisTest, ClicksLandWithTheirButtonAtTheirPointAndMovesMoveThePointer) {
    struct Case {
        MouseEventType down;
        MouseEventType up;
        MouseButton button;
        unsigned xButton;
    };
    for (const auto& [down, up, button, xButton] :
         {Case{MouseEventType::leftMouseDown, MouseEventType::leftMouseUp, MouseButton::left, 1},
          Case{MouseEventType::rightMouseDown, MouseEventType::rightMouseUp, MouseButton::right, 3},
          Case{MouseEventType::otherMouseDown, MouseEventType::otherMouseUp, MouseButton::center,
               2}}) {
        events_.post(EventTap::hid, mouse(down, {150, 90}, button));
        events_.post(EventTap::hid, mouse(up, {150, 90}, button));
        const XEvent pressed = nextInput();
        EXPECT_EQ(pressed.type, ButtonPress);
        EXPECT_EQ(pressed.xbutton.button, xButton);
        // Window coordinates: the window's origin is at (50, 40).
        EXPECT_EQ(pressed.xbutton.x, 100);
        EXPECT_EQ(pressed.xbutton.y, 50);
        const XEvent released = nextInput();
        EXPECT_EQ(released.type, ButtonRelease);
        EXPECT_EQ(released.xbutton.button, xButton);
    }

    const auto before = generation_.current();
    events_.post(EventTap::session, mouse(MouseEventType::mouseMoved, {321.4, 222.6}));
    EXPECT_GT(generation_.current(), before);
    Window root = None;
    Window child = None;
    int x = 0;
    int y = 0;
    int windowX = 0;
    int windowY = 0;
    unsigned mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &x, &y, &windowX, &windowY,
                  &mask);
    EXPECT_EQ(x, 321);
    EXPECT_EQ(y, 223);
}

TEST_F(EventSynthesisTest, ModifiersAreHeldAsTheFlagsSayAndNeverStayHeldAfterAChord) {
    using namespace orvik::event_flag;
    // command-v as the provider posts a chord: the modifier key, the key, then both up.
    for (const auto& event :
         {keyEvent(virtual_key::command, true, command), keyEvent(virtual_key::v, true, command),
          keyEvent(virtual_key::v, false, command), keyEvent(virtual_key::command, false, 0)}) {
        events_.post(EventTap::hid, event);
    }
    EXPECT_TRUE(heldModifiers().empty());
    XEvent press = nextInput();
    while (press.type == KeyPress && XLookupKeysym(&press.xkey, 0) == XK_Control_L) {
        press = nextInput();
    }
    ASSERT_EQ(press.type, KeyPress);
    EXPECT_EQ(XLookupKeysym(&press.xkey, 0), XK_v);
    EXPECT_EQ(press.xkey.state & (ControlMask | ShiftMask | Mod1Mask), unsigned(ControlMask));

    // Flags alone hold the keys for one event; the next event's flags release them.
    events_.post(EventTap::hid, keyEvent(virtual_key::k, true, shift | option | control));
    EXPECT_EQ(heldModifiers(), (std::vector<KeySym>{XK_Shift_L, XK_Control_L, XK_Alt_L}));
    events_.post(EventTap::hid, keyEvent(virtual_key::k, false, 0));
    EXPECT_TRUE(heldModifiers().empty());

    // Typing a shifted character while nothing is held leaves nothing held.
    auto typed = keyEvent(anyKey, true, 0);
    typed.unicodeString = u"@€";
    events_.post(EventTap::hid, typed);
    EXPECT_TRUE(heldModifiers().empty());
}

TEST_F(EventSynthesisTest, SpareKeycodesAreRestoredToNoSymbolOnceSettled) {
    int first = 0;
    int last = 0;
    XDisplayKeycodes(display_, &first, &last);
    const auto symbolCounts = [&] {
        int perKeycode = 0;
        KeySym* map = XGetKeyboardMapping(display_, KeyCode(first), last - first + 1, &perKeycode);
        std::vector<int> counts;
        for (int keycode = 0; keycode <= last - first; ++keycode) {
            int count = 0;
            for (int i = 0; i < perKeycode; ++i) {
                count += map[keycode * perKeycode + i] != NoSymbol;
            }
            counts.push_back(count);
        }
        XFree(map);
        return counts;
    };
    const auto before = symbolCounts();
    auto typed = keyEvent(anyKey, true, 0);
    typed.unicodeString = u"☃ü";
    events_.post(EventTap::hid, typed);
    EXPECT_NE(symbolCounts(), before);
    // The spare keycodes are restored once the typed text has settled.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (symbolCounts() != before && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(20ms);
    EXPECT_EQ(symbolCounts(), before);
}

TEST_F(EventSynthesisTest, WheelEventsClickTheWheelButtonsAtTheirPoint) {
    auto scroll =
        *events_.createScrollWheelEvent(nullptr, platform::ScrollUnit::line, 2, -12, 3, 0);
    scroll.location = {60, 50};
    events_.post(EventTap::hid, scroll);
    std::vector<unsigned> buttons;
    for (int i = 0; i < 10; ++i) {
        const XEvent event = nextInput();
        if (event.type == ButtonPress) {
            EXPECT_EQ(event.xbutton.x, 10);
            EXPECT_EQ(event.xbutton.y, 10);
            buttons.push_back(event.xbutton.button);
        }
    }
    EXPECT_EQ(buttons, (std::vector<unsigned>{5, 5, 5, 5, 6}));
}

// Events for one process go through XTest only when that process owns the
// window at the event's point; wheel events for a covered window go to the
// fallback; others are dropped, and the caller is told so.
TEST_F(EventSynthesisTest, EventsForAProcessAreDeliveredOnlyWhereItsWindowIsOnTop) {
    static constexpr pid_t front = 4242;
    std::vector<pid_t> coveredWheels;
    LinuxEventSynthesis routed(generation_,
                               {[](Point) { return std::optional<pid_t>(front); },
                                [&](pid_t pid, const Event&) {
                                    coveredWheels.push_back(pid);
                                    return pid != front + 8;
                                }},
                               server_.display());
    const auto click = [&](pid_t pid, MouseButton button, MouseEventType down, MouseEventType up) {
        return std::vector<bool>{
            routed.postToPid(pid, *routed.createMouseEvent(nullptr, down, {100, 100}, button)),
            routed.postToPid(pid, *routed.createMouseEvent(nullptr, up, {100, 100}, button))};
    };
    EXPECT_EQ(click(front + 1, MouseButton::right, MouseEventType::rightMouseDown,
                    MouseEventType::rightMouseUp),
              (std::vector<bool>{false, false}));
    EXPECT_EQ(
        click(front, MouseButton::left, MouseEventType::leftMouseDown, MouseEventType::leftMouseUp),
        (std::vector<bool>{true, true}));
    // The first click never arrived: the first press is the second click's.
    const XEvent pressed = nextInput();
    EXPECT_EQ(pressed.type, ButtonPress);
    EXPECT_EQ(pressed.xbutton.button, 1u);

    auto wheel = *routed.createScrollWheelEvent(nullptr, platform::ScrollUnit::line, 1, 3, 0, 0);
    EXPECT_TRUE(routed.postToPid(front + 7, wheel));
    // A covered wheel that the fallback could not deliver either.
    EXPECT_FALSE(routed.postToPid(front + 8, wheel));
    EXPECT_EQ(coveredWheels, (std::vector<pid_t>{front + 7, front + 8}));
}

TEST(EventSynthesisWithoutDisplayTest, CreatesNothingWithoutXTest) {
    DesktopGeneration generation;
    LinuxEventSynthesis events(generation, {}, "unix:no-such-display/9999");
    EXPECT_EQ(events.createSource(platform::EventSourceState::hidSystem), nullptr);
    EXPECT_EQ(events.createKeyboardEvent(nullptr, 0, true), std::nullopt);
    EXPECT_EQ(events.createMouseEvent(nullptr, MouseEventType::mouseMoved, {}, MouseButton::left),
              std::nullopt);
    EXPECT_EQ(events.createScrollWheelEvent(nullptr, platform::ScrollUnit::line, 1, 1, 0, 0),
              std::nullopt);
}

} // namespace
} // namespace orvik::linux_desktop
