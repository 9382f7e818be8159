#pragma once

#include <optional>
#include <string>

namespace orvik::app {

// Reads one request line from a connection, one byte per read so that no byte
// after the line feed is consumed. The line feed is not part of the line. End
// of input after at least one byte ends the line; end of input before any
// byte, or a read error (the partial line is dropped), gives nothing: the
// connection is over.
std::optional<std::string> readRequestLine(int descriptor);

} // namespace orvik::app
