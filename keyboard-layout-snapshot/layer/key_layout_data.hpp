#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace orvik::keyboard {

// A key as the platform numbers it: the virtual key code of one physical key position.
using VirtualKeyCode = std::uint16_t;
// The physical keyboard type (for example ANSI, ISO or JIS) a translation is made for.
using KeyboardType = std::uint8_t;
// The modifier keys held during a translation, one bit per key in the translator's encoding.
using ModifierKeyState = std::uint32_t;

namespace modifier_keys {
inline constexpr ModifierKeyState none = 0;
inline constexpr ModifierKeyState shift = 2;
} // namespace modifier_keys

struct TranslationOptions {
    // A dead key gives its own spacing character at once instead of starting a composition.
    bool noDeadKeys = false;
};

enum class TranslationStatus {
    success,
    // The layout does not know this virtual key code.
    unknownKeyCode,
    // A modifier bit the layout cannot apply.
    unsupportedModifiers,
    // An option combination the layout cannot honour.
    unsupportedOptions,
    // The text does not fit the output buffer.
    outputTooLong,
};

struct KeyTranslation {
    TranslationStatus status = TranslationStatus::success;
    // UTF-16 code units written to the output; 0 when the key produces nothing.
    std::size_t length = 0;
};

// The Unicode key-layout data of one keyboard layout: which text each key produces.
class KeyLayoutData {
  public:
    virtual ~KeyLayoutData() = default;

    // Translates one press of `keyCode` with `modifiers` held, on a keyboard of
    // `keyboardType`, into UTF-16 text written to the start of `output`. Each call
    // stands alone: no dead-key state is kept from one call to the next.
    virtual KeyTranslation translate(VirtualKeyCode keyCode, ModifierKeyState modifiers,
                                     KeyboardType keyboardType, TranslationOptions options,
                                     std::span<char16_t> output) const = 0;
};

} // namespace orvik::keyboard
