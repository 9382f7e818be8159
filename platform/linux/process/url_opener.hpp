#pragma once

#include <string>

namespace orvik::linux_desktop {

// Opens a URL with the desktop's preferred application through the first
// launcher installed of xdg-open and "gio open" (the
// URL one argument, never read by a shell); true when it started and exited 0.
// A URL that is empty or begins with '-' (it would be read as an option) is refused.
bool openUrlWithDesktop(const std::string& url);

} // namespace orvik::linux_desktop
