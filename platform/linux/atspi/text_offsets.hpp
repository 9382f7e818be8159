#pragma once

#include "platform/geometry.hpp"

#include <cstdint>
#include <string_view>
#include <utility>

namespace orvik::linux_desktop {

// AT-SPI counts text offsets in characters (code points); the platform layer's
// ranges count UTF-16 code units. Each conversion reads the object's text (UTF-8)
// and clamps offsets to it.

// A character span [start, end) as a UTF-16 range.
platform::Range utf16Range(std::string_view text, std::int64_t startCharacter,
                           std::int64_t endCharacter);

// A UTF-16 range as a character span [start, end) covering every character the
// range touches (a range that ends inside a surrogate pair includes its character).
std::pair<std::int64_t, std::int64_t> characterSpan(std::string_view text, platform::Range range);

} // namespace orvik::linux_desktop
