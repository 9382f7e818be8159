#pragma once

#include <cstdint>
#include <optional>

namespace orvik::linux_desktop {

// The keysym that types a character: the keymap's keysym for it, with line
// breaks as Return (Linefeed, the literal keysym of U+000A, inserts nothing in
// text widgets). Absent for characters no keysym stands for.
std::optional<std::uint32_t> keysymForCharacter(char32_t character);

} // namespace orvik::linux_desktop
