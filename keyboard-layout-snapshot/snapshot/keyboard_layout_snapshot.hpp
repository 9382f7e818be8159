#pragma once

#include <map>
#include <optional>
#include <string>

namespace orvik::keyboard {

// The text one physical key produces; a state in which it produces nothing is absent.
struct KeyCharacters {
    std::optional<std::string> unmodified;
    std::optional<std::string> shifted;

    friend bool operator==(const KeyCharacters&, const KeyCharacters&) = default;
};

// What the current keyboard layout produces, keyed by the keys' web key-code names.
struct KeyboardLayoutSnapshot {
    std::optional<std::string> inputSourceId;
    std::optional<std::string> layoutSourceId;
    std::map<std::string, KeyCharacters> keyCharacters;

    friend bool operator==(const KeyboardLayoutSnapshot&, const KeyboardLayoutSnapshot&) = default;
};

} // namespace orvik::keyboard
