#pragma once

#include <span>
#include <string>
#include <string_view>

namespace orvik::linux_desktop {

// The character a hypertext object's text holds where an embedded object (a
// link inside a web paragraph) stands, in UTF-8.
inline constexpr std::string_view embeddedObjectCharacter = "\xEF\xBF\xBC";

// The text as it reads: each embedded-object character replaced by the name
// of the object it stands for, the objects taken in order; a character whose
// object has no name, or that has no object, is left out.
std::string withEmbeddedObjectNames(std::string_view text, std::span<const std::string> names);

} // namespace orvik::linux_desktop
