#pragma once

#include <string>
#include <string_view>

namespace orvik::keyboard {

// Converts UTF-16 text to UTF-8; an unpaired surrogate becomes U+FFFD so that the
// result is always valid UTF-8.
std::string utf16ToUtf8(std::u16string_view text);

} // namespace orvik::keyboard
