#pragma once

#include <linux/input-event-codes.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>

// The physical key positions the platform's virtual key codes name, as Linux
// evdev codes (KEY_*). Header-only so that programs which share nothing else
// can use the one table.
namespace orvik::virtual_key {

using EvdevKey = std::pair<std::uint16_t, std::uint32_t>;

// The keys that produce characters. The ISO key left of Z is KEY_102ND; the
// JIS yen and ro keys are KEY_YEN and KEY_RO.
inline constexpr std::array<EvdevKey, 51> characterKeys{{
    {0, KEY_A},          {1, KEY_S},          {2, KEY_D},           {3, KEY_F},
    {4, KEY_H},          {5, KEY_G},          {6, KEY_Z},           {7, KEY_X},
    {8, KEY_C},          {9, KEY_V},          {10, KEY_102ND},      {11, KEY_B},
    {12, KEY_Q},         {13, KEY_W},         {14, KEY_E},          {15, KEY_R},
    {16, KEY_Y},         {17, KEY_T},         {18, KEY_1},          {19, KEY_2},
    {20, KEY_3},         {21, KEY_4},         {22, KEY_6},          {23, KEY_5},
    {24, KEY_EQUAL},     {25, KEY_9},         {26, KEY_7},          {27, KEY_MINUS},
    {28, KEY_8},         {29, KEY_0},         {30, KEY_RIGHTBRACE}, {31, KEY_O},
    {32, KEY_U},         {33, KEY_LEFTBRACE}, {34, KEY_I},          {35, KEY_P},
    {37, KEY_L},         {38, KEY_J},         {39, KEY_APOSTROPHE}, {40, KEY_K},
    {41, KEY_SEMICOLON}, {42, KEY_BACKSLASH}, {43, KEY_COMMA},      {44, KEY_SLASH},
    {45, KEY_N},         {46, KEY_M},         {47, KEY_DOT},        {49, KEY_SPACE},
    {50, KEY_GRAVE},     {93, KEY_YEN},       {94, KEY_RO},
}};

// Editing, navigation and modifier keys (left-hand modifiers; the command key
// is left to each user of the table). The help key (114) sits where PC
// keyboards have Insert.
inline constexpr std::array<EvdevKey, 17> controlKeys{{
    {36, KEY_ENTER},
    {48, KEY_TAB},
    {51, KEY_BACKSPACE},
    {53, KEY_ESC},
    {56, KEY_LEFTSHIFT},
    {58, KEY_LEFTALT},
    {59, KEY_LEFTCTRL},
    {114, KEY_INSERT},
    {115, KEY_HOME},
    {116, KEY_PAGEUP},
    {117, KEY_DELETE},
    {119, KEY_END},
    {121, KEY_PAGEDOWN},
    {123, KEY_LEFT},
    {124, KEY_RIGHT},
    {125, KEY_DOWN},
    {126, KEY_UP},
}};

constexpr std::optional<std::uint32_t> findEvdevCode(std::span<const EvdevKey> keys,
                                                     std::uint16_t virtualKeyCode) {
    for (const auto& [virtualCode, code] : keys) {
        if (virtualCode == virtualKeyCode) {
            return code;
        }
    }
    return std::nullopt;
}

// The evdev code of a character key; absent for any other code.
constexpr std::optional<std::uint32_t> characterKeyEvdevCode(std::uint16_t virtualKeyCode) {
    return findEvdevCode(characterKeys, virtualKeyCode);
}

// The evdev code of any key of either table; absent for a code neither has.
constexpr std::optional<std::uint32_t> evdevCode(std::uint16_t virtualKeyCode) {
    if (auto code = characterKeyEvdevCode(virtualKeyCode)) {
        return code;
    }
    return findEvdevCode(controlKeys, virtualKeyCode);
}

// X11 and xkbcommon number keys as evdev code + 8.
inline constexpr std::uint32_t evdevToXKeycodeOffset = 8;

} // namespace orvik::virtual_key
