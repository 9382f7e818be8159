#pragma once

#include <xkbcommon/xkbcommon.h>

namespace orvik::keyboard {

// The character a dead key stands for when typed on its own: the spacing form of
// its accent where Unicode has one (dead_acute gives U+00B4 "´"), otherwise the
// combining mark itself. 0 for a keysym that is not a dead key or stands for no
// character (such as dead_greek, which only selects a mode).
char32_t deadKeySpacingCharacter(xkb_keysym_t keysym);

} // namespace orvik::keyboard
