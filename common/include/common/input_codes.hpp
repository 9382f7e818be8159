#pragma once

#include <cstdint>

// The event system's numbers for keyboard input: modifier flag bits and the
// virtual key codes of the keys the provider can press. The pure rules that
// plan key chords, the application that posts them and the simulated desktop
// that reacts to them share these values.
namespace orvik {

// Modifier flags of an event, as bit values.
namespace event_flag {
inline constexpr std::uint64_t shift = 0x20000;
inline constexpr std::uint64_t control = 0x40000;
inline constexpr std::uint64_t option = 0x80000;
inline constexpr std::uint64_t command = 0x100000;
} // namespace event_flag

// Virtual key codes: position codes of the US ANSI layout for letters, digits
// and punctuation, plus the named keys and the modifier keys.
namespace virtual_key {
inline constexpr std::uint16_t a = 0;
inline constexpr std::uint16_t s = 1;
inline constexpr std::uint16_t d = 2;
inline constexpr std::uint16_t f = 3;
inline constexpr std::uint16_t h = 4;
inline constexpr std::uint16_t g = 5;
inline constexpr std::uint16_t z = 6;
inline constexpr std::uint16_t x = 7;
inline constexpr std::uint16_t c = 8;
inline constexpr std::uint16_t v = 9;
inline constexpr std::uint16_t b = 11;
inline constexpr std::uint16_t q = 12;
inline constexpr std::uint16_t w = 13;
inline constexpr std::uint16_t e = 14;
inline constexpr std::uint16_t r = 15;
inline constexpr std::uint16_t y = 16;
inline constexpr std::uint16_t t = 17;
inline constexpr std::uint16_t digit1 = 18;
inline constexpr std::uint16_t digit2 = 19;
inline constexpr std::uint16_t digit3 = 20;
inline constexpr std::uint16_t digit4 = 21;
inline constexpr std::uint16_t digit6 = 22;
inline constexpr std::uint16_t digit5 = 23;
inline constexpr std::uint16_t equal = 24;
inline constexpr std::uint16_t digit9 = 25;
inline constexpr std::uint16_t digit7 = 26;
inline constexpr std::uint16_t minus = 27;
inline constexpr std::uint16_t digit8 = 28;
inline constexpr std::uint16_t digit0 = 29;
inline constexpr std::uint16_t rightBracket = 30;
inline constexpr std::uint16_t o = 31;
inline constexpr std::uint16_t u = 32;
inline constexpr std::uint16_t leftBracket = 33;
inline constexpr std::uint16_t i = 34;
inline constexpr std::uint16_t p = 35;
inline constexpr std::uint16_t returnKey = 36;
inline constexpr std::uint16_t l = 37;
inline constexpr std::uint16_t j = 38;
inline constexpr std::uint16_t quote = 39;
inline constexpr std::uint16_t k = 40;
inline constexpr std::uint16_t semicolon = 41;
inline constexpr std::uint16_t backslash = 42;
inline constexpr std::uint16_t comma = 43;
inline constexpr std::uint16_t slash = 44;
inline constexpr std::uint16_t n = 45;
inline constexpr std::uint16_t m = 46;
inline constexpr std::uint16_t period = 47;
inline constexpr std::uint16_t tab = 48;
inline constexpr std::uint16_t space = 49;
inline constexpr std::uint16_t grave = 50;
inline constexpr std::uint16_t backspace = 51;
inline constexpr std::uint16_t escape = 53;
inline constexpr std::uint16_t command = 55;
inline constexpr std::uint16_t shift = 56;
inline constexpr std::uint16_t option = 58;
inline constexpr std::uint16_t control = 59;
inline constexpr std::uint16_t insert = 114;
inline constexpr std::uint16_t home = 115;
inline constexpr std::uint16_t pageUp = 116;
inline constexpr std::uint16_t forwardDelete = 117;
inline constexpr std::uint16_t end = 119;
inline constexpr std::uint16_t pageDown = 121;
inline constexpr std::uint16_t leftArrow = 123;
inline constexpr std::uint16_t rightArrow = 124;
inline constexpr std::uint16_t downArrow = 125;
inline constexpr std::uint16_t upArrow = 126;
} // namespace virtual_key

} // namespace orvik
