/*
 * Checks how pressKey, hotkey and typeText choose between writing through accessibility and
 * posting key events, and what they report. The KeyboardTest cases clear the focused element so
 * that typed text has to become keys; the ActionsTest cases keep a field focused and make its
 * writes succeed, fail or read back differently. The answer's "path" is "accessibility" or
 * "synthetic", and the posted events confirm which route was taken. Most cases go through act(),
 * because an action works on the snapshot of the last getAppState.
 */
#include "actions_fixture.hpp"
#include "common/input_codes.hpp"
#include "sim/journal.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace orvik::app::testing {
namespace {

namespace vk = virtual_key;
namespace flag = platform::event_flag;

// The part of a key event that chord tests compare. The defaulted equality lets whole sequences be
// checked in one expectation, order included.
struct Stroke {
    std::uint16_t keyCode;
    bool keyDown;
    std::uint64_t flags;
    bool operator==(const Stroke&) const = default;
};

std::vector<Stroke> strokes(const std::vector<platform::Event>& events) {
    std::vector<Stroke> result;
    for (const auto& event : events)
        result.push_back({event.keyCode, event.keyDown, event.flags});
    return result;
}

// Keeps one entry per event, so a typed unit shows up twice: once for key down and once for key
// up.
std::vector<std::u16string> typedUnits(const std::vector<platform::Event>& events) {
    std::vector<std::u16string> result;
    for (const auto& event : events)
        result.push_back(event.unicodeString);
    return result;
}

// Nothing numbered is focused, so text input must go through key events.
class KeyboardTest : public ActionsTest {
  protected:
    // The base constructor has already loaded the scene with "field" focused. This drops the
    // element but keeps "win" as the focused window, so the check for the target window still
    // passes.
    KeyboardTest() { desktop.setFocus(501, "win", std::nullopt); }
};

TEST_F(KeyboardTest, PressKeyPostsTheChordAndReleasesEveryModifier) {
    const auto result = act("pressKey", R"({"app": "Notes", "key": "Cmd+Shift+T"})");
    EXPECT_EQ(result["action"], nlohmann::json::parse(R"({"path": "synthetic",
        "actionName": "pressKey", "fallbackReason": null, "targetWindowId": 11,
        "verification": {"state": "unverified", "reason": "synthetic_input", "expected": null,
        "actualPreview": null}})"));
    // A modifier's own key down already carries its flag, and its key up no longer does. Modifiers
    // are released in reverse order, so the flags go command, command and shift, command, then 0.
    EXPECT_EQ(strokes(posted()), (std::vector<Stroke>{
                                     {vk::command, true, flag::command},
                                     {vk::shift, true, flag::command | flag::shift},
                                     {vk::t, true, flag::command | flag::shift},
                                     {vk::t, false, flag::command | flag::shift},
                                     {vk::shift, false, flag::command},
                                     {vk::command, false, 0},
                                 }));
    // Keys enter at the system-wide tap and reach whatever has the focus, which is why keyboard
    // actions insist on a focused target window.
    for (const auto& entry : desktop.postedEvents())
        EXPECT_EQ(entry.tap, platform::EventTap::hid);
}

TEST_F(KeyboardTest, AChordWhoseKeyUpCannotBeCreatedPostsNothing) {
    // cmd+shift+t takes six events; the fourth (t up) cannot be created.
    failKeyboardEventsAfter(3);
    // Three events could be created by then, yet none is posted: posting has to wait until the
    // whole chord exists, or command and shift would stay down.
    expectActionError("pressKey", R"({"app": "Notes", "key": "cmd+shift+t"})",
                      "accessibility_error", "failed to create key event");
    EXPECT_TRUE(desktop.postedEvents().empty()) << "no key is left held down";
}

TEST_F(KeyboardTest, KeysAreRefusedByName) {
    // Spaces around the separator are refused here, while hotkey accepts "Cmd - A".
    expectActionError("pressKey", R"({"app": "Notes", "key": "cmd + a"})", "invalid_argument",
                      "unsupported key 'cmd + a'");
    expectActionError("pressKey", R"({"app": "Notes", "key": "f5"})", "invalid_argument",
                      "unsupported key 'f5'");
    expectActionError("typeText", R"({"app": "Notes", "text": ""})", "invalid_argument",
                      "missing text");
    EXPECT_TRUE(desktop.postedEvents().empty());
}

TEST_F(KeyboardTest, KeyboardInputNeedsTheTargetWindowFocused) {
    desktop.addApplication(runningApp(600, "Mail"));
    // The snapshot is taken while Notes still has the focus. Calling act() would take it after the
    // switch to Mail and test a different order of events.
    getAppState();
    desktop.setFocus(600, std::nullopt, std::nullopt);
    // The focus check comes before the key is read.
    expectProviderError([&] { call("pressKey", R"({"app": "Notes"})"); }, "window_not_focused",
                        "keyboard input requires the target Notes window to be focused; retry "
                        "with --restore-window or use set-value for editable elements");
    // The same refusal with restoreWindow set ends in other advice, since suggesting that option
    // again would not help.
    expectProviderError(
        [&] { call("typeText", R"({"app": "Notes", "text": "x", "restoreWindow": true})"); },
        "window_not_focused",
        "keyboard input requires the target Notes window to be focused; --restore-window was "
        "requested but the target is still not focused; bring it forward manually or check "
        "Accessibility permissions");
    EXPECT_TRUE(desktop.postedEvents().empty());
}

// The text is an ordinary string literal because the emoji is written as UTF-8 byte escapes, which
// a raw string would not interpret.
TEST_F(KeyboardTest, TypeTextPostsOneKeyPairPerUtf16Unit) {
    // U+1F600 takes a surrogate pair.
    const auto result = act("typeText", "{\"app\": \"Notes\", \"text\": \"a\xF0\x9F\x98\x80\"}");
    EXPECT_EQ(result["action"]["path"], "synthetic");
    EXPECT_EQ(result["action"]["actionName"], "typeText");
    const auto events = posted();
    // Three UTF-16 units give six events: "a", then the two halves D83D and DE00, each in a down
    // and up pair of its own.
    EXPECT_THAT(typedUnits(events),
                ::testing::ElementsAre(u"a", u"a", u"\xD83D", u"\xD83D", u"\xDE00", u"\xDE00"));
    // Even positions are key downs and odd ones key ups, so each unit is released before the next
    // is pressed.
    for (std::size_t i = 0; i < events.size(); ++i)
        EXPECT_EQ(events[i].keyDown, i % 2 == 0);
}

TEST_F(ActionsTest, TypeTextReplacesTheSelectionOfTheFocusedField) {
    const auto result = act("typeText", R"({"app": "Notes", "text": "EY"})");
    EXPECT_EQ(result["action"], nlohmann::json::parse(R"({"path": "accessibility",
        "actionName": "AXReplaceSelection", "fallbackReason": null, "targetWindowId": 11,
        "verification": {"state": "verified", "property": "focusedText", "expected": "EY",
        "actualPreview": "hEYo"}})"));
    // The selection {1, 3} covers "ell", so "hello" becomes "h" + "EY" + "o".
    EXPECT_EQ(desktop.attribute("field", ax_attribute::value)->variant,
              platform::Value("hEYo").variant);
    // The caret moves behind the inserted text: start 1 plus 2 units gives 3, with nothing
    // selected.
    EXPECT_EQ(desktop.attribute("field", ax_attribute::selectedTextRange)->variant,
              platform::Value(platform::Range{3, 0}).variant);
    EXPECT_TRUE(desktop.postedEvents().empty());

    // A selection past the end appends.
    desktop.setAttribute("field", ax_attribute::selectedTextRange, platform::Range{99, 2}, true);
    // Location 99 lies beyond the 4 units of "hEYo", so the text goes to the end and does not
    // fail.
    act("typeText", R"({"app": "Notes", "text": "!"})");
    EXPECT_EQ(desktop.attribute("field", ax_attribute::value)->variant,
              platform::Value("hEYo!").variant);
}

TEST_F(ActionsTest, TypeTextFallsBackToKeysOnlyWhenTheWriteEnteredNothing) {
    // The write itself returns an error, so the field still holds "hello" and typing cannot enter
    // the text twice.
    desktop.setAttributeWriteError("field", ax_attribute::value, platform::AXError::cannotComplete);
    const auto result = act("typeText", R"({"app": "Notes", "text": "hi"})");
    EXPECT_EQ(result["action"]["path"], "synthetic");
    // Two units, each with a key down and a key up.
    EXPECT_EQ(typedUnits(posted()).size(), 4u);
}

TEST_F(ActionsTest, SecureFieldPreviewsAreRedacted) {
    desktop.setFocus(501, "win", "secret");
    const auto result = act("typeText", R"({"app": "Notes", "text": "hunter2"})");
    // Just the preview is masked. The state is still "verified", so the outcome of the write is
    // reported without showing the text.
    EXPECT_EQ(result["action"]["verification"]["actualPreview"], "[redacted]");
    EXPECT_EQ(result["action"]["verification"]["state"], "verified");
    // Select-all has a preview of its own, which must be masked as well.
    const auto selected = act("hotkey", R"({"app": "Notes", "keys": "cmd+a"})");
    EXPECT_EQ(selected["action"]["verification"]["actualPreview"], "[redacted]");
}

TEST_F(ActionsTest, SelectAllHotkeySelectsTheFocusedTextThroughAccessibility) {
    const auto result = act("hotkey", R"({"app": "Notes", "keys": "Cmd - A"})");
    EXPECT_EQ(result["action"], nlohmann::json::parse(R"({"path": "accessibility",
        "actionName": "AXSelectAll", "fallbackReason": null, "targetWindowId": 11,
        "verification": {"state": "verified", "property": "selection", "expected": null,
        "actualPreview": "hello"}})"));
    // The range {0, 5} spans all of "hello"; the scene started with {1, 3}, so the selection
    // really changed.
    EXPECT_EQ(desktop.attribute("field", ax_attribute::selectedTextRange)->variant,
              platform::Value(platform::Range{0, 5}).variant);
    EXPECT_TRUE(desktop.postedEvents().empty());

    // ctrl+a is not select-all here: it is pressed as keys.
    const auto pressed = act("hotkey", R"({"app": "Notes", "keys": "ctrl+a"})");
    EXPECT_EQ(pressed["action"]["actionName"], "hotkey");
    // Control down, a down, a up, control up. Select-all posted nothing before, so all four belong
    // to this chord.
    EXPECT_EQ(strokes(posted()).size(), 4u);
}

TEST_F(ActionsTest, TextThatTookEffectDifferentlyIsNeverTypedAgain) {
    // The write should give "hEYo" but reads back as "hEY". That differs from the old "hello", so
    // text did go in, and typing it as keys would enter it a second time.
    desktop.setWriteReadBack("field", ax_attribute::value,
                             {sim::WriteReadBack::Mode::dropLastCharacter, {}});
    const auto result = act("typeText", R"({"app": "Notes", "text": "EY"})");
    EXPECT_EQ(result["action"]["path"], "accessibility");
    // A mismatch is answered as unverified, with the text actually found, and is not raised as an
    // error.
    EXPECT_EQ(result["action"]["verification"],
              nlohmann::json::parse(R"({"state": "unverified", "reason": "value_mismatch",
                "expected": "EY", "actualPreview": "hEY"})"));
    EXPECT_TRUE(desktop.postedEvents().empty());
}

TEST_F(ActionsTest, TextWhoseWriteHadNoEffectIsTypedOnce) {
    // Here the write reports no error but the field still reads "hello". Since nothing was
    // entered, falling back to keys is allowed.
    desktop.setWriteReadBack("field", ax_attribute::value,
                             {sim::WriteReadBack::Mode::unchanged, {}});
    const auto result = act("typeText", R"({"app": "Notes", "text": "EY"})");
    EXPECT_EQ(result["action"]["path"], "synthetic");
    EXPECT_THAT(typedUnits(posted()), ::testing::ElementsAre(u"E", u"E", u"Y", u"Y"));
}

} // namespace
} // namespace orvik::app::testing
