#include "xkb/dead_key_characters.hpp"

#include <array>
#include <utility>

namespace orvik::keyboard {

namespace {

constexpr std::array<std::pair<xkb_keysym_t, char32_t>, 48> spacingCharacters{{
    {XKB_KEY_dead_grave, U'`'},
    {XKB_KEY_dead_acute, U'\u00B4'},
    {XKB_KEY_dead_circumflex, U'^'},
    {XKB_KEY_dead_tilde, U'~'},
    {XKB_KEY_dead_macron, U'\u00AF'},
    {XKB_KEY_dead_breve, U'\u02D8'},
    {XKB_KEY_dead_abovedot, U'\u02D9'},
    {XKB_KEY_dead_diaeresis, U'\u00A8'},
    {XKB_KEY_dead_abovering, U'\u02DA'},
    {XKB_KEY_dead_doubleacute, U'\u02DD'},
    {XKB_KEY_dead_caron, U'\u02C7'},
    {XKB_KEY_dead_cedilla, U'\u00B8'},
    {XKB_KEY_dead_ogonek, U'\u02DB'},
    {XKB_KEY_dead_iota, U'\u037A'},
    {XKB_KEY_dead_voiced_sound, U'\u309B'},
    {XKB_KEY_dead_semivoiced_sound, U'\u309C'},
    {XKB_KEY_dead_belowdot, U'\u0323'},
    {XKB_KEY_dead_hook, U'\u0309'},
    {XKB_KEY_dead_horn, U'\u031B'},
    {XKB_KEY_dead_stroke, U'\u0335'},
    {XKB_KEY_dead_abovecomma, U'\u1FBF'},
    {XKB_KEY_dead_abovereversedcomma, U'\u1FFE'},
    {XKB_KEY_dead_doublegrave, U'\u02F5'},
    {XKB_KEY_dead_belowring, U'\u02F3'},
    {XKB_KEY_dead_belowmacron, U'\u02CD'},
    {XKB_KEY_dead_belowcircumflex, U'\uA788'},
    {XKB_KEY_dead_belowtilde, U'\u02F7'},
    {XKB_KEY_dead_belowbreve, U'\u032E'},
    {XKB_KEY_dead_belowdiaeresis, U'\u0324'},
    {XKB_KEY_dead_invertedbreve, U'\u0311'},
    {XKB_KEY_dead_belowcomma, U'\u0326'},
    {XKB_KEY_dead_currency, U'\u00A4'},
    {XKB_KEY_dead_lowline, U'_'},
    {XKB_KEY_dead_aboveverticalline, U'\u02C8'},
    {XKB_KEY_dead_belowverticalline, U'\u02CC'},
    {XKB_KEY_dead_longsolidusoverlay, U'\u0338'},
    {XKB_KEY_dead_a, U'a'},
    {XKB_KEY_dead_A, U'A'},
    {XKB_KEY_dead_e, U'e'},
    {XKB_KEY_dead_E, U'E'},
    {XKB_KEY_dead_i, U'i'},
    {XKB_KEY_dead_I, U'I'},
    {XKB_KEY_dead_o, U'o'},
    {XKB_KEY_dead_O, U'O'},
    {XKB_KEY_dead_u, U'u'},
    {XKB_KEY_dead_U, U'U'},
    {XKB_KEY_dead_small_schwa, U'\u0259'},
    {XKB_KEY_dead_capital_schwa, U'\u018F'},
}};

} // namespace

char32_t deadKeySpacingCharacter(xkb_keysym_t keysym) {
    for (const auto& [deadKey, character] : spacingCharacters) {
        if (deadKey == keysym) {
            return character;
        }
    }
    return 0;
}

} // namespace orvik::keyboard
