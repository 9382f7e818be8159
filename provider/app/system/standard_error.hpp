#pragma once

#include <string_view>

namespace orvik::app {

// Writes one diagnostic line, followed by a line feed, to standard error in a
// single write, so lines from different threads never interleave.
void writeStandardErrorLine(std::string_view line);

} // namespace orvik::app
