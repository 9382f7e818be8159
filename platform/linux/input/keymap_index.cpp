#include "linux/input/keymap_index.hpp"

#include <xkbcommon/xkbcommon.h>

#include <array>

namespace orvik::linux_desktop {

namespace {

// X core keycodes run from 8 to 255; XChangeKeyboardMapping reaches no others.
constexpr xkb_keycode_t firstCoreKeycode = 8;
constexpr xkb_keycode_t lastCoreKeycode = 255;

int modifierCount(const KeyPlace& place) {
    return int(place.shift) + int(place.levelThree);
}

bool isBetter(const KeyPlace& candidate, const KeyPlace& known) {
    if (modifierCount(candidate) != modifierCount(known)) {
        return modifierCount(candidate) < modifierCount(known);
    }
    return candidate.keycode < known.keycode;
}

xkb_mod_mask_t maskOf(xkb_keymap* keymap, const char* name) {
    const xkb_mod_index_t index = xkb_keymap_mod_get_index(keymap, name);
    return index == XKB_MOD_INVALID ? 0 : xkb_mod_mask_t{1} << index;
}

} // namespace

KeymapIndex::KeymapIndex(xkb_keymap* keymap, const std::set<std::uint32_t>& borrowed,
                         std::uint32_t layout) {
    const xkb_mod_mask_t shift = maskOf(keymap, XKB_MOD_NAME_SHIFT);
    // The third level is the real modifier Mod5 in the X keymaps (and may be
    // named as the virtual modifier LevelThree).
    const xkb_mod_mask_t levelThree = maskOf(keymap, "Mod5") | maskOf(keymap, "LevelThree");
    const xkb_keycode_t last = std::min(xkb_keymap_max_keycode(keymap), lastCoreKeycode);
    for (xkb_keycode_t keycode = std::max(xkb_keymap_min_keycode(keymap), firstCoreKeycode);
         keycode <= last; ++keycode) {
        const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap, keycode);
        if (borrowed.contains(keycode) || layouts == 0) {
            spares_.push_back(keycode);
            continue;
        }
        // A key with fewer layouts wraps the active one into its own (the X default).
        const xkb_layout_index_t keyLayout = layout % layouts;
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, keycode, keyLayout);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* keysyms = nullptr;
            if (xkb_keymap_key_get_syms_by_level(keymap, keycode, keyLayout, level, &keysyms) !=
                1) {
                continue;
            }
            if (level == 0 && keysyms[0] == XKB_KEY_ISO_Level3_Shift && !levelThreeKey_) {
                levelThreeKey_ = keycode;
            }
            std::array<xkb_mod_mask_t, 8> masks{};
            const std::size_t maskCount = xkb_keymap_key_get_mods_for_level(
                keymap, keycode, 0, level, masks.data(), masks.size());
            for (std::size_t i = 0; i < maskCount; ++i) {
                if (masks[i] & ~(shift | levelThree)) {
                    continue;
                }
                const KeyPlace place{keycode, (masks[i] & shift) != 0,
                                     (masks[i] & levelThree) != 0};
                auto [known, inserted] = places_.try_emplace(keysyms[0], place);
                if (!inserted && isBetter(place, known->second)) {
                    known->second = place;
                }
            }
        }
    }
    // Levels behind the third-level key are out of reach when the keymap has no such key.
    if (!levelThreeKey_) {
        std::erase_if(places_, [](const auto& entry) { return entry.second.levelThree; });
    }
}

std::optional<KeyPlace> KeymapIndex::find(std::uint32_t keysym) const {
    const auto place = places_.find(keysym);
    if (place == places_.end()) {
        return std::nullopt;
    }
    return place->second;
}

} // namespace orvik::linux_desktop
