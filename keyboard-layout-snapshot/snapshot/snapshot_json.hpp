#pragma once

#include "snapshot/keyboard_layout_snapshot.hpp"

#include <string>

namespace orvik::keyboard {

// The snapshot as compact JSON text: absent values are left out (never null),
// text outside ASCII stays UTF-8, and quotes, backslashes and control characters
// are escaped. Throws when a string is not valid UTF-8.
std::string snapshotJson(const KeyboardLayoutSnapshot& snapshot);

} // namespace orvik::keyboard
