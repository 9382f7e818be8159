#pragma once

#include <string_view>

namespace orvik::core {

// The text without the characters of the Unicode White_Space property (spaces
// of every width, tabs, line feeds, carriage returns, NEL, line and paragraph
// separators) at either end. Inner white space stays. Expects UTF-8; an
// ill-formed byte counts as a character that is not white space.
std::string_view trimUnicodeWhitespace(std::string_view text);

} // namespace orvik::core
