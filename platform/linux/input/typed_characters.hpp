#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik::linux_desktop {

// Turns the UTF-16 units of typed strings into characters. A string may end
// in the leading half of a surrogate pair (text typed one unit per event):
// that half is held until the next string brings its trailing half. A half
// without its partner is not a character and is dropped.
class SurrogateJoiner {
  public:
    std::u32string characters(std::u16string_view units);

  private:
    std::optional<char16_t> heldLead_;
};

// The keysym that types a character: the keymap's keysym for it, with line
// breaks as Return (Linefeed, the literal keysym of U+000A, inserts nothing in
// text widgets). Absent for characters no keysym stands for.
std::optional<std::uint32_t> keysymForCharacter(char32_t character);

} // namespace orvik::linux_desktop
