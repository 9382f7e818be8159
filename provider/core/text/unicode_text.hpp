#pragma once

#include <string>
#include <string_view>
#include <vector>

// Unicode text operations on UTF-8 strings, backed by ICU. Ill-formed bytes are read as U+FFFD.
namespace orvik::core {

// The user-perceived characters (extended grapheme clusters) of the text, in order, as views
// into it.
std::vector<std::string_view> graphemeClusters(std::string_view text);

// Whether one character counts as uppercase: it is a single scalar with the Uppercase property,
// or lowercasing changes it while uppercasing leaves it as it is (which covers clusters such as a
// capital followed by a combining mark).
bool isUppercaseCharacter(std::string_view character);

// Full lowercasing by the default, language-independent Unicode rules: one scalar may become
// several ("İ" becomes "i̇"), and a capital sigma that ends a word becomes the final form "ς".
std::string lowercased(std::string_view text);

} // namespace orvik::core
