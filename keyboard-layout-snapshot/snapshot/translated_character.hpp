#pragma once

#include "layer/key_layout_data.hpp"

#include <optional>
#include <string>

namespace orvik::keyboard {

// The most UTF-16 code units one key may produce; longer text counts as a failed translation.
inline constexpr std::size_t maxTranslatedCodeUnits = 8;

// The UTF-8 text `keyCode` produces with `modifiers` held, with dead keys giving
// their spacing character at once. Absent when the translation fails, is longer
// than `maxTranslatedCodeUnits` or produces nothing.
std::optional<std::string> translatedCharacter(const KeyLayoutData& layout,
                                               KeyboardType keyboardType, VirtualKeyCode keyCode,
                                               ModifierKeyState modifiers);

} // namespace orvik::keyboard
