#pragma once

#include <string>

namespace orvik::demo {

// The sidecar's part of the desktop demo: on one connection to the provider
// it lists the applications and the widget factory's windows, reads the
// window's outline, toggles a check box, types into an entry, sets a slider,
// reads the outline again, saves the window's PNG at `pngPath` and states
// what changed. Answers the exit status: 0 when every step did what it shows.
int runDesktopSidecar(const std::string& socketPath, const std::string& tokenPath,
                      const std::string& pngPath);

} // namespace orvik::demo
