#include "linux/input/typed_characters.hpp"

#include <xkbcommon/xkbcommon.h>

namespace orvik::linux_desktop {

namespace {

bool isLead(char16_t unit) {
    return unit >= 0xd800 && unit <= 0xdbff;
}

bool isTrail(char16_t unit) {
    return unit >= 0xdc00 && unit <= 0xdfff;
}

} // namespace

std::u32string SurrogateJoiner::characters(std::u16string_view units) {
    std::u32string result;
    for (const char16_t unit : units) {
        if (heldLead_) {
            const char16_t lead = *heldLead_;
            heldLead_.reset();
            if (isTrail(unit)) {
                result.push_back(0x10000 + ((char32_t(lead) - 0xd800) << 10) +
                                 (char32_t(unit) - 0xdc00));
                continue;
            }
        }
        if (isLead(unit)) {
            heldLead_ = unit;
        } else if (!isTrail(unit)) {
            result.push_back(unit);
        }
    }
    return result;
}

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
