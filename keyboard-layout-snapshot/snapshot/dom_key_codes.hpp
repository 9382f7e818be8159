#pragma once

#include "layer/key_layout_data.hpp"

#include <array>
#include <string_view>

namespace orvik::keyboard {

// A physical key: its name as web keyboard events give it in `code`, and the
// platform's virtual key code of the same key.
struct DomKeyCode {
    std::string_view name;
    VirtualKeyCode code;
};

// The keys the snapshot reports, in the order they are read. Return, Tab and the
// function, navigation and modifier keys are left out on purpose.
inline constexpr std::array<DomKeyCode, 51> domKeyCodes{{
    {"KeyA", 0},           {"KeyS", 1},          {"KeyD", 2},    {"KeyF", 3},
    {"KeyH", 4},           {"KeyG", 5},          {"KeyZ", 6},    {"KeyX", 7},
    {"KeyC", 8},           {"KeyV", 9},          {"KeyB", 11},   {"KeyQ", 12},
    {"KeyW", 13},          {"KeyE", 14},         {"KeyR", 15},   {"KeyY", 16},
    {"KeyT", 17},          {"Digit1", 18},       {"Digit2", 19}, {"Digit3", 20},
    {"Digit4", 21},        {"Digit6", 22},       {"Digit5", 23}, {"Equal", 24},
    {"Digit9", 25},        {"Digit7", 26},       {"Minus", 27},  {"Digit8", 28},
    {"Digit0", 29},        {"BracketRight", 30}, {"KeyO", 31},   {"KeyU", 32},
    {"BracketLeft", 33},   {"KeyI", 34},         {"KeyP", 35},   {"KeyL", 37},
    {"KeyJ", 38},          {"Quote", 39},        {"KeyK", 40},   {"Semicolon", 41},
    {"Backslash", 42},     {"Comma", 43},        {"Slash", 44},  {"KeyN", 45},
    {"KeyM", 46},          {"Period", 47},       {"Space", 49},  {"Backquote", 50},
    {"IntlBackslash", 10}, {"IntlYen", 93},      {"IntlRo", 94},
}};

} // namespace orvik::keyboard
