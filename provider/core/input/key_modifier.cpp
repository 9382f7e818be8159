/*
 * Defines the four modifier keys and resolves names to them; several names share one modifier, and
 * a lookup returns a copy.
 */
#include "core/input/key_modifier.hpp"

#include "common/input_codes.hpp"

#include <array>
#include <utility>

namespace orvik::core {

const KeyModifier KeyModifier::command{virtual_key::command, event_flag::command};
const KeyModifier KeyModifier::control{virtual_key::control, event_flag::control};
const KeyModifier KeyModifier::option{virtual_key::option, event_flag::option};
const KeyModifier KeyModifier::shift{virtual_key::shift, event_flag::shift};

// Scans a fixed table for an exact match, so "Cmd" finds nothing and callers lowercase first. The
// array size must equal the number of entries: a spare slot would pair an empty name with a null
// pointer, which a lookup of "" would dereference.
std::optional<KeyModifier> KeyModifier::named(std::string_view lowercasedName) {
    // "cmdorctrl" names the command key: on this desktop command is the
    // shortcut modifier.
    static const std::array<std::pair<std::string_view, const KeyModifier*>, 12> names{{
        {"cmd", &command},
        {"command", &command},
        {"meta", &command},
        {"super", &command},
        {"win", &command},
        {"cmdorctrl", &command},
        {"commandorcontrol", &command},
        {"ctrl", &control},
        {"control", &control},
        {"alt", &option},
        {"option", &option},
        {"shift", &shift},
    }};
    for (const auto& [name, modifier] : names) {
        if (name == lowercasedName) {
            return *modifier;
        }
    }
    return std::nullopt;
}

} // namespace orvik::core
