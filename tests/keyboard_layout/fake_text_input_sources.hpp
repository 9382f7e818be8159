#pragma once

// A scriptable stand-in for the text input sources service, for the cases a real
// keymap cannot produce on demand: missing sources, identifiers or layout data,
// input methods over a layout, failed translations and layout switches that
// happen while the keys are being read.

#include "layer/fixed_input_source.hpp"
#include "layer/text_input_sources.hpp"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvik::keyboard {

// Key-layout data given as a table. A key missing from the table produces nothing.
class FakeKeyLayout final : public KeyLayoutData {
  public:
    struct Outcome {
        TranslationStatus status = TranslationStatus::success;
        std::u16string text;
    };

    // A layout on which every key of the snapshot's table types its virtual key code
    // after `prefix` and "k" unshifted or "K" shifted: KeyA (code 0) types "k0" and "K0".
    static std::shared_ptr<FakeKeyLayout> typingKeyCodes(std::u16string prefix = u"");

    void set(VirtualKeyCode keyCode, ModifierKeyState modifiers, Outcome outcome) {
        keys_[{keyCode, modifiers}] = std::move(outcome);
    }

    KeyTranslation translate(VirtualKeyCode keyCode, ModifierKeyState modifiers,
                             KeyboardType keyboardType, TranslationOptions options,
                             std::span<char16_t> output) const override;

    // Runs before every translation; lets a test switch layouts in the middle of a reading.
    std::function<void()> beforeTranslation;

    struct Call {
        VirtualKeyCode keyCode;
        ModifierKeyState modifiers;
        KeyboardType keyboardType;
        bool noDeadKeys;
    };
    mutable std::vector<Call> calls;

  private:
    std::map<std::pair<VirtualKeyCode, ModifierKeyState>, Outcome> keys_;
};

// Fake sources are plain fixed ones.
using FakeInputSource = FixedInputSource;

// The user's current selection: an input source and the layout it types through.
struct FakeSelection {
    std::shared_ptr<const InputSource> inputSource;
    std::shared_ptr<const InputSource> layoutSource;
};

class FakeTextInputSources final : public TextInputSources {
  public:
    explicit FakeTextInputSources(FakeSelection selection, KeyboardType keyboardType = 40)
        : selection_(std::move(selection)), keyboardType_(keyboardType) {}

    // What the user switches to; seen by every later call.
    void select(FakeSelection selection) { selection_ = std::move(selection); }

    std::shared_ptr<const InputSource> currentKeyboardInputSource() override {
        return selection_.inputSource;
    }
    std::shared_ptr<const InputSource> currentKeyboardLayoutInputSource() override {
        return selection_.layoutSource;
    }
    KeyboardType keyboardType() override { return keyboardType_; }

  private:
    FakeSelection selection_;
    KeyboardType keyboardType_;
};

// A keyboard layout that is its own input source.
inline FakeSelection layoutSelection(const std::string& identifier,
                                     std::shared_ptr<const KeyLayoutData> layout) {
    auto source = std::make_shared<FakeInputSource>(identifier, std::move(layout));
    return {source, source};
}

} // namespace orvik::keyboard
