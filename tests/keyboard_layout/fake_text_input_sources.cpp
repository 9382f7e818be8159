/*
 * Implements a key layout backed by a table of scripted outcomes. typingKeyCodes fills the table
 * for the keys in domKeyCodes, and translate looks up the key and modifier state, after recording
 * the call and running the test's hook.
 */
#include "keyboard_layout/fake_text_input_sources.hpp"

#include "snapshot/dom_key_codes.hpp"

#include <algorithm>
#include <string>

namespace orvik::keyboard {

std::shared_ptr<FakeKeyLayout> FakeKeyLayout::typingKeyCodes(std::u16string prefix) {
    auto layout = std::make_shared<FakeKeyLayout>();
    for (const auto& key : domKeyCodes) {
        std::u16string digits;
        for (const char c : std::to_string(key.code)) {
            digits.push_back(static_cast<char16_t>(c));
        }
        layout->set(key.code, modifier_keys::none, {.text = prefix + u"k" + digits});
        layout->set(key.code, modifier_keys::shift, {.text = prefix + u"K" + digits});
    }
    return layout;
}

KeyTranslation FakeKeyLayout::translate(VirtualKeyCode keyCode, ModifierKeyState modifiers,
                                        KeyboardType keyboardType, TranslationOptions options,
                                        std::span<char16_t> output) const {
    // Recorded before the hook runs, so a hook that reads calls.size() already counts the current
    // translation: it sees 1 during the first.
    calls.push_back({keyCode, modifiers, keyboardType, options.noDeadKeys});
    if (beforeTranslation) {
        beforeTranslation();
    }
    const auto found = keys_.find({keyCode, modifiers});
    if (found == keys_.end()) {
        return {TranslationStatus::success, 0};
    }
    const Outcome& outcome = found->second;
    if (outcome.status != TranslationStatus::success) {
        return {outcome.status, 0};
    }
    // A text that does not fit is refused whole; nothing is written to the output.
    if (outcome.text.size() > output.size()) {
        return {TranslationStatus::outputTooLong, 0};
    }
    std::copy(outcome.text.begin(), outcome.text.end(), output.begin());
    return {TranslationStatus::success, outcome.text.size()};
}

} // namespace orvik::keyboard
