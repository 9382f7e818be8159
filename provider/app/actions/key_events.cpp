/*
 * Turns key chords and text into keyboard events posted at the HID tap. Both functions create
 * events through keyEvent(), which throws on failure, and they differ in when they post: a chord
 * after all its events exist, text pair by pair.
 */
#include "app/actions/key_events.hpp"

#include "common/input_codes.hpp"
#include "core/input/key_map.hpp"
#include "core/wire/provider_error.hpp"
#include "lowlevel/unicode/utf16.hpp"

#include <vector>

namespace orvik::app {

namespace {

platform::Event keyEvent(platform::EventSynthesis& events, std::uint16_t keyCode, bool keyDown,
                         const char* failure) {
    auto event = events.createKeyboardEvent(nullptr, keyCode, keyDown);
    if (!event)
        throw core::ProviderError::coded(core::ErrorCode::accessibilityError, failure);
    return *event;
}

} // namespace

void pressKey(platform::EventSynthesis& events, std::string_view chord) {
    std::vector<platform::Event> planned;
    for (const auto& stroke : core::KeyMap::strokes(core::KeyMap::parseChord(chord))) {
        auto event = keyEvent(events, stroke.keyCode, stroke.keyDown, "failed to create key event");
        // The stroke's flags travel on the event itself, so the receiver sees the modifiers that
        // go with that stroke.
        event.flags = stroke.flags;
        planned.push_back(std::move(event));
    }
    for (const auto& event : planned)
        events.post(platform::EventTap::hid, event);
}

void typeText(platform::EventSynthesis& events, std::string_view text) {
    constexpr const char* failure = "failed to create keyboard event";
    for (const char16_t unit : lowlevel::utf16FromUtf8(text)) {
        // Both halves are created before either is posted, so a failure cannot leave a key down
        // without its release. The key code is the same for all text; the attached string carries
        // the character. A text of three UTF-16 units posts six events.
        auto down = keyEvent(events, virtual_key::a, true, failure);
        auto up = keyEvent(events, virtual_key::a, false, failure);
        down.unicodeString = up.unicodeString = std::u16string(1, unit);
        events.post(platform::EventTap::hid, down);
        events.post(platform::EventTap::hid, up);
    }
}

} // namespace orvik::app
