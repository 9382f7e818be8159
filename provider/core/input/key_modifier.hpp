#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvik::core {

// A modifier key: the virtual key code pressed for it and the flag it adds to
// the events of a chord while held.
struct KeyModifier {
    std::uint16_t keyCode = 0;
    std::uint64_t flag = 0;

    static const KeyModifier command;
    static const KeyModifier control;
    static const KeyModifier option;
    static const KeyModifier shift;

    // The modifier a lowercased name denotes ("cmd", "command", "meta",
    // "super", "win", "cmdorctrl", "commandorcontrol", "ctrl", "control",
    // "alt", "option", "shift"), or nothing.
    static std::optional<KeyModifier> named(std::string_view lowercasedName);

    bool operator==(const KeyModifier&) const = default;
};

} // namespace orvik::core
