#pragma once

#include <string>
#include <string_view>

namespace orvik::core {

// Text ranges of the accessibility service and typed characters of synthetic
// key events count UTF-16 code units; our strings are UTF-8. Ill-formed UTF-8
// is read as U+FFFD, and a lone surrogate is written as U+FFFD.
std::u16string utf16FromUtf8(std::string_view text);
std::string utf8FromUtf16(std::u16string_view text);

} // namespace orvik::core
