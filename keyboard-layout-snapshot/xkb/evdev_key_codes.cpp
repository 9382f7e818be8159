#include "xkb/evdev_key_codes.hpp"

#include <linux/input-event-codes.h>

#include <array>
#include <utility>

namespace orvik::keyboard {

namespace {

// Virtual key code → evdev code of the same key position. The ISO key left of Z
// is KEY_102ND; the JIS yen and ro keys are KEY_YEN and KEY_RO.
constexpr std::array<std::pair<VirtualKeyCode, std::uint32_t>, 51> virtualToEvdev{{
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

} // namespace

std::optional<std::uint32_t> evdevCodeForVirtualKey(VirtualKeyCode keyCode) {
    for (const auto& [virtualCode, evdevCode] : virtualToEvdev) {
        if (virtualCode == keyCode) {
            return evdevCode;
        }
    }
    return std::nullopt;
}

} // namespace orvik::keyboard
