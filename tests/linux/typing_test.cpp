// Google Test comes before Xlib, whose macros (None, Bool) would rename its identifiers.
#include <gtest/gtest.h>

#include "linux/clipboard/linux_pasteboard.hpp"
#include "linux/input/linux_event_synthesis.hpp"
#include "linux/selection_peer.hpp"
#include "support/child_process.hpp"
#include "support/xvfb_server.hpp"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <thread>

namespace orvik::linux_desktop {
namespace {

using namespace std::chrono_literals;
using platform::EventTap;

// Typing and pasting into a real GTK application (zenity) on a private X
// server; what arrived is what zenity prints when its dialog is confirmed.
class ZenityInputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        display_ = XOpenDisplay(server_.display().c_str());
        ASSERT_NE(display_, nullptr);
    }
    void TearDown() override {
        if (display_) {
            XCloseDisplay(display_);
        }
    }

    testing::ChildProcess startZenity(const std::vector<std::string>& arguments) {
        return testing::ChildProcess("/usr/bin/zenity", arguments,
                                     {.environment = {{"DISPLAY", server_.display()},
                                                      {"NO_AT_BRIDGE", "1"},
                                                      {"GSETTINGS_BACKEND", "memory"}}});
    }

    // Zenity's dialog once it is shown, with the keyboard focus given to it
    // (there is no window manager to do that).
    Window showDialog() {
        for (int attempt = 0; attempt < 200; ++attempt) {
            Window root = None;
            Window parent = None;
            Window* children = nullptr;
            unsigned count = 0;
            XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count);
            Window found = None;
            for (unsigned i = 0; i < count && found == None; ++i) {
                XWindowAttributes attributes;
                XClassHint hint{};
                if (XGetWindowAttributes(display_, children[i], &attributes) &&
                    attributes.map_state == IsViewable &&
                    XGetClassHint(display_, children[i], &hint)) {
                    if (std::string(hint.res_class) == "Zenity") {
                        found = children[i];
                    }
                    XFree(hint.res_name);
                    XFree(hint.res_class);
                }
            }
            if (children) {
                XFree(children);
            }
            if (found != None) {
                XSetInputFocus(display_, found, RevertToParent, CurrentTime);
                XSync(display_, False);
                return found;
            }
            std::this_thread::sleep_for(50ms);
        }
        ADD_FAILURE() << "zenity showed no window";
        return None;
    }

    // Types as the provider does: one key event pair per UTF-16 unit, each carrying its unit.
    void type(std::u16string_view text) {
        for (const char16_t unit : text) {
            for (const bool down : {true, false}) {
                auto event = *events_.createKeyboardEvent(nullptr, virtual_key::a, down);
                event.unicodeString = std::u16string(1, unit);
                events_.post(EventTap::hid, event);
            }
        }
    }
    void press(std::uint16_t key, std::uint64_t flags = 0) {
        for (const bool down : {true, false}) {
            auto event = *events_.createKeyboardEvent(nullptr, key, down);
            event.flags = flags;
            events_.post(EventTap::hid, event);
        }
    }

    testing::XvfbServer server_;
    DesktopGeneration generation_;
    LinuxEventSynthesis events_{generation_, {}, server_.display()};
    Display* display_ = nullptr;
};

TEST_F(ZenityInputTest, TextWithCharactersMissingFromTheKeymapArrivesExactly) {
    auto zenity = startZenity({"--entry"});
    ASSERT_NE(showDialog(), Window(None));
    type(u"Hello, World! <ok> ~\u00fc\u20ac\u2603\U0001D11E");
    press(virtual_key::returnKey);
    EXPECT_EQ(zenity.waitForExit(), 0);
    EXPECT_EQ(zenity.standardOutput(),
              "Hello, World! <ok> ~\xc3\xbc\xe2\x82\xac\xe2\x98\x83\xf0\x9d\x84\x9e\n");
}

// The keys come from the active layout: here the second of two, where Y and
// Z trade places and the umlauts have keys of their own.
TEST_F(ZenityInputTest, TypingFollowsTheActiveLayout) {
    server_.setLayout("us,de");
    ASSERT_TRUE(XkbLockGroup(display_, XkbUseCoreKbd, 1));
    XSync(display_, False);
    auto zenity = startZenity({"--entry"});
    ASSERT_NE(showDialog(), Window(None));
    type(u"yz \u00fc\u00df @");
    press(virtual_key::returnKey);
    EXPECT_EQ(zenity.waitForExit(), 0);
    EXPECT_EQ(zenity.standardOutput(), "yz \xc3\xbc\xc3\x9f @\n");
}

// More distinct missing characters than the keymap has spare keycodes: the
// keycodes are lent again once the keys typed with them have settled.
TEST_F(ZenityInputTest, ManyCharactersMissingFromTheKeymapArriveInChunks) {
    std::u16string text;
    for (char16_t letter = u'\u03b1'; letter <= u'\u03c9'; ++letter) {
        text += letter;
    }
    for (char16_t letter = u'\u0430'; letter <= u'\u044f'; ++letter) {
        text += letter;
    }
    auto zenity = startZenity({"--entry"});
    ASSERT_NE(showDialog(), Window(None));
    type(text);
    press(virtual_key::returnKey);
    EXPECT_EQ(zenity.waitForExit(), 0);
    EXPECT_EQ(zenity.standardOutput(),
              "\u03b1\u03b2\u03b3\u03b4\u03b5\u03b6\u03b7\u03b8\u03b9\u03ba\u03bb\u03bc\u03bd"
              "\u03be\u03bf\u03c0\u03c1\u03c2\u03c3\u03c4\u03c5\u03c6\u03c7\u03c8\u03c9"
              "\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437\u0438\u0439\u043a\u043b"
              "\u043c\u043d\u043e\u043f\u0440\u0441\u0442\u0443\u0444\u0445\u0446\u0447"
              "\u0448\u0449\u044a\u044b\u044c\u044d\u044e\u044f\n");
}

TEST_F(ZenityInputTest, TwoLinesWithATabArriveAsTyped) {
    auto zenity = startZenity({"--text-info", "--editable"});
    ASSERT_NE(showDialog(), Window(None));
    type(u"first\tline\nsecond line");
    // Control-Tab leaves the text view for the buttons; Return confirms.
    press(virtual_key::tab, event_flag::control);
    press(virtual_key::returnKey);
    EXPECT_EQ(zenity.waitForExit(), 0);
    // The text view's text as it is, without a line break added.
    EXPECT_EQ(zenity.standardOutput(), "first\tline\nsecond line");
}

// The paste as the provider makes it: save the items, set the text, press
// command-V and write the saved items back at once. The application asks for
// the text only once it handles the key, so the hand-over must hold the
// write back until then. Repeated: it is a race by nature.
TEST_F(ZenityInputTest, PasteFollowedAtOnceByTheRestoreStillPastesTheNewText) {
    LinuxPasteboard pasteboard(generation_, server_.display());
    testing::PeerOwner previous(server_.display(), {{"UTF8_STRING", "old contents"}});
    for (int round = 0; round < 3; ++round) {
        auto zenity = startZenity({"--entry"});
        ASSERT_NE(showDialog(), Window(None));
        const auto saved = pasteboard.items();
        ASSERT_TRUE(saved.has_value());
        pasteboard.clearContents();
        const std::string text = "pasted \xe2\x98\x83 " + std::to_string(round);
        ASSERT_TRUE(pasteboard.setString(text, platform::pasteboard_type::string));
        for (const auto& [key, down, flags] :
             {std::tuple{virtual_key::command, true, event_flag::command},
              std::tuple{virtual_key::v, true, event_flag::command},
              std::tuple{virtual_key::v, false, event_flag::command},
              std::tuple{virtual_key::command, false, std::uint64_t{0}}}) {
            auto event = *events_.createKeyboardEvent(nullptr, key, down);
            event.flags = flags;
            events_.post(EventTap::hid, event);
        }
        pasteboard.clearContents();
        ASSERT_TRUE(pasteboard.writeItems(*saved));
        press(virtual_key::returnKey);
        EXPECT_EQ(zenity.waitForExit(), 0);
        EXPECT_EQ(zenity.standardOutput(), text + "\n");
        EXPECT_EQ(testing::convertClipboard(server_.display(), "UTF8_STRING").bytes,
                  "old contents");
    }
}

} // namespace
} // namespace orvik::linux_desktop
