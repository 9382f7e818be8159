#include "snapshot/translated_character.hpp"

#include "lowlevel/unicode/utf16.hpp"

#include <array>

namespace orvik::keyboard {

std::optional<std::string> translatedCharacter(const KeyLayoutData& layout,
                                               KeyboardType keyboardType, VirtualKeyCode keyCode,
                                               ModifierKeyState modifiers) {
    std::array<char16_t, maxTranslatedCodeUnits> buffer{};
    const KeyTranslation translation = layout.translate(
        keyCode, modifiers, keyboardType, TranslationOptions{.noDeadKeys = true}, buffer);
    if (translation.status != TranslationStatus::success || translation.length == 0 ||
        translation.length > buffer.size()) {
        return std::nullopt;
    }
    return lowlevel::utf8FromUtf16(std::u16string_view(buffer.data(), translation.length));
}

} // namespace orvik::keyboard
