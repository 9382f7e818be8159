#pragma once

// Readable failure messages for key characters in test assertions.

#include "snapshot/keyboard_layout_snapshot.hpp"

#include <ostream>

namespace orvik::keyboard {

inline void PrintTo(const KeyCharacters& characters, std::ostream* os) {
    const auto print = [os](const std::optional<std::string>& text) {
        if (text) {
            *os << '"' << *text << '"';
        } else {
            *os << "absent";
        }
    };
    *os << "{unmodified: ";
    print(characters.unmodified);
    *os << ", shifted: ";
    print(characters.shifted);
    *os << '}';
}

} // namespace orvik::keyboard
