/*
 * Maps a character to its keysym through xkbcommon, catching the newline first and turning
 * NoSymbol into an absent result.
 */
#include "linux/input/typed_characters.hpp"

#include <xkbcommon/xkbcommon.h>

namespace orvik::linux_desktop {

std::optional<std::uint32_t> keysymForCharacter(char32_t character) {
    if (character == U'\n') {
        return XKB_KEY_Return;
    }
    const xkb_keysym_t keysym = xkb_utf32_to_keysym(character);
    if (keysym == XKB_KEY_NoSymbol) {
        return std::nullopt;
    }
    return keysym;
}

} // namespace orvik::linux_desktop
