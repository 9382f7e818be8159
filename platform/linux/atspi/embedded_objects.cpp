/*
 * Builds the reading by eating the text from the front, so each search starts just after the last
 * character replaced.
 */
#include "linux/atspi/embedded_objects.hpp"

namespace orvik::linux_desktop {

std::string withEmbeddedObjectNames(std::string_view text, std::span<const std::string> names) {
    std::string reading;
    reading.reserve(text.size());
    std::size_t next = 0;
    for (auto at = text.find(embeddedObjectCharacter); at != std::string_view::npos;
         at = text.find(embeddedObjectCharacter)) {
        reading.append(text.substr(0, at));
        if (next < names.size()) {
            reading += names[next];
        }
        // Moves on even for an empty name, so later names stay paired with their own characters.
        ++next;
        text.remove_prefix(at + embeddedObjectCharacter.size());
    }
    reading.append(text);
    return reading;
}

} // namespace orvik::linux_desktop
