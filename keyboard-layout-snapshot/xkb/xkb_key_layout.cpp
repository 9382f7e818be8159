#include "xkb/xkb_key_layout.hpp"

#include "common/virtual_key_evdev.hpp"
#include "xkb/dead_key_characters.hpp"

#include <new>
#include <unicode/utf16.h>
#include <utility>

namespace orvik::keyboard {

namespace {

char32_t characterOfKeysym(xkb_keysym_t keysym) {
    if (const char32_t dead = deadKeySpacingCharacter(keysym)) {
        return dead;
    }
    return xkb_keysym_to_utf32(keysym);
}

} // namespace

XkbKeyLayout::XkbKeyLayout(XkbKeymapPtr keymap, xkb_layout_index_t layout)
    : keymap_(std::move(keymap)), layout_(layout) {}

KeyTranslation XkbKeyLayout::translate(VirtualKeyCode keyCode, ModifierKeyState modifiers,
                                       KeyboardType /*keyboardType*/, TranslationOptions options,
                                       std::span<char16_t> output) const {
    if (!options.noDeadKeys) {
        return {TranslationStatus::unsupportedOptions};
    }
    const auto evdevCode = virtual_key::characterKeyEvdevCode(keyCode);
    if (!evdevCode) {
        return {TranslationStatus::unknownKeyCode};
    }
    if ((modifiers & ~modifier_keys::shift) != 0) {
        return {TranslationStatus::unsupportedModifiers};
    }
    xkb_mod_mask_t depressed = 0;
    if (modifiers & modifier_keys::shift) {
        const xkb_mod_index_t shift = xkb_keymap_mod_get_index(keymap_.get(), XKB_MOD_NAME_SHIFT);
        if (shift == XKB_MOD_INVALID) {
            return {TranslationStatus::unsupportedModifiers};
        }
        depressed |= xkb_mod_mask_t{1} << shift;
    }

    // A fresh state per key: only the requested modifiers and this layout are active.
    const XkbStatePtr state(xkb_state_new(keymap_.get()));
    if (!state) {
        throw std::bad_alloc();
    }
    xkb_state_update_mask(state.get(), depressed, 0, 0, 0, 0, layout_);

    const xkb_keysym_t* keysyms = nullptr;
    const int count = xkb_state_key_get_syms(
        state.get(), *evdevCode + virtual_key::evdevToXKeycodeOffset, &keysyms);
    std::size_t length = 0;
    for (int i = 0; i < count; ++i) {
        const char32_t character = characterOfKeysym(keysyms[i]);
        if (character == 0) {
            continue;
        }
        if (length + U16_LENGTH(character) > output.size()) {
            return {TranslationStatus::outputTooLong};
        }
        U16_APPEND_UNSAFE(output.data(), length, character);
    }
    return {TranslationStatus::success, length};
}

} // namespace orvik::keyboard
