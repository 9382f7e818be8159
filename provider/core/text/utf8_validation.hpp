#pragma once

#include <string_view>

namespace orvik::core {

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no
// truncated or overlong sequences, no surrogates, nothing above U+10FFFF.
// NUL and noncharacters are valid.
bool isValidUTF8(std::string_view bytes);

} // namespace orvik::core
