#pragma once

#include <cstdint>
#include <string>

namespace orvik::e2e {

// Asks the window manager, as a pager would, to move a client window so that
// its top-left corner is at the root point (x, y). Returns once the request
// is sent; the window manager moves it when it gets there.
void moveClientWindow(const std::string& display, std::uint32_t window, int x, int y);

} // namespace orvik::e2e
