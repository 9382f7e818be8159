#pragma once

#include "core/input/key_modifier.hpp"
#include "core/params/validated.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::core {

// A parsed key chord: the modifiers in the order given (a repeated name counts
// again) and the main key's virtual key code.
struct KeyChord {
    std::vector<KeyModifier> modifiers;
    std::uint16_t keyCode = 0;
    bool operator==(const KeyChord&) const = default;
};

// One keyboard event of a chord: which key goes down or up, and the modifier
// flags the event carries.
struct KeyStroke {
    std::uint16_t keyCode = 0;
    bool keyDown = false;
    std::uint64_t flags = 0;
    bool operator==(const KeyStroke&) const = default;
};

namespace KeyMap {

// Key names to virtual key codes: letters, digits and punctuation of the US
// layout and the named keys ("return", "pageup", "left", ...). No function,
// keypad or modifier keys; "delete" is backspace. Built once, on first use.
const std::map<std::string, std::uint16_t, std::less<>>& codes();

// The chord named by a string such as "cmd+shift+t": pieces between "+" signs
// (empty ones dropped) are lowercased but not trimmed; modifier names add
// modifiers and any other piece names the main key, a later one replacing an
// earlier one. No main key, or one not in the table: "invalid_argument",
// "unsupported key '<chord>'".
KeyChord parseChord(std::string_view chord);

// The events that press a chord and leave nothing held: each modifier down
// with the flags accumulated so far, the main key down and up with all of
// them, then the modifiers up in reverse order, each clearing its flag.
std::vector<KeyStroke> strokes(const KeyChord& chord);

// The modifiers of a click, such as "shift+cmd": every piece between "+"
// signs is trimmed and lowercased and must name a modifier. Absent: none.
// An empty piece is refused with "click modifiers require modifier keys
// only"; another name with "unsupported click modifier '<piece>'".
Validated<std::vector<KeyModifier>> parseModifiers(const std::optional<std::string>& modifiers);

// Whether a shortcut is command-select-all ("cmd+a", "Cmd - A",
// "cmd+shift+a"): spaces removed, "-" read as "+", the last piece "a" and a
// command name ("cmd", "command", "meta", "cmdorctrl", "commandorcontrol")
// among the others.
bool isSelectAllHotkey(std::string_view keys);

} // namespace KeyMap

} // namespace orvik::core
