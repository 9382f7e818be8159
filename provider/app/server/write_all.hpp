#pragma once

#include <string_view>

namespace orvik::app {

// Writes every byte to a connected socket, repeating writes that a signal
// interrupted. False when a write fails or writes nothing. A peer that has
// gone away is such a failure, reported here rather than by a signal that
// would end the process.
bool writeAll(std::string_view data, int descriptor);

} // namespace orvik::app
