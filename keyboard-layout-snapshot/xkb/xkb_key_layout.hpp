#pragma once

#include "layer/key_layout_data.hpp"
#include "xkb/xkb_handles.hpp"

namespace orvik::keyboard {

// Linux has no separate keyboard type: the keymap carries the keyboard model.
// Sources over xkbcommon keymaps report this one value.
inline constexpr KeyboardType xkbKeyboardType = 0;

// One layout (group) of an xkbcommon keymap as key-layout data. A virtual key code
// is translated on its evdev key; Shift selects the shifted level as the keymap's
// key types say; dead keys give their spacing character. The keymap already
// reflects the keyboard model, so the keyboard type does not change the result.
class XkbKeyLayout final : public KeyLayoutData {
  public:
    XkbKeyLayout(XkbKeymapPtr keymap, xkb_layout_index_t layout);

    // Only the no-dead-keys mode is offered: composing across keys would need
    // state carried from one call to the next, which this layer never keeps.
    KeyTranslation translate(VirtualKeyCode keyCode, ModifierKeyState modifiers,
                             KeyboardType keyboardType, TranslationOptions options,
                             std::span<char16_t> output) const override;

  private:
    XkbKeymapPtr keymap_;
    xkb_layout_index_t layout_;
};

} // namespace orvik::keyboard
