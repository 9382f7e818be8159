#pragma once

#include <string>
#include <string_view>

namespace orvik::lowlevel {

// Text ranges of the accessibility service and typed characters of synthetic
// key events count UTF-16 code units; our strings are UTF-8. Ill-formed UTF-8
// is read as U+FFFD, one for each maximal ill-formed subsequence, and a lone
// surrogate is written as U+FFFD, so that the result is always well formed.
std::u16string utf16FromUtf8(std::string_view text);
std::string utf8FromUtf16(std::u16string_view text);

// Each UTF-16 code unit as four hexadecimal digits, separated by spaces
// ("0061 D834 DD1E"), so that a lone surrogate shows as what it is.
std::string utf16UnitsInHex(std::u16string_view text);

} // namespace orvik::lowlevel
