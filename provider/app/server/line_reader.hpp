#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>

namespace orvik::app {

// The longest request line accepted, far above any real request (the
// largest parameters are texts to type or paste). A longer line ends the
// connection, so that a client cannot make the server hold unbounded memory.
inline constexpr std::size_t maximumRequestLineBytes = std::size_t{64} << 20;

// Reads one request line from a connected socket without consuming any byte
// after the line feed: it peeks at what has arrived and takes only up to and
// including the first line feed. The line feed is not part of the line. End
// of input after at least one byte ends the line; end of input before any
// byte, a read error (the partial line is dropped) or a line longer than
// `maximumBytes` gives nothing: the connection is over. With a deadline, so
// does a line that has not fully arrived by then.
std::optional<std::string>
readRequestLine(int descriptor, std::size_t maximumBytes = maximumRequestLineBytes,
                std::optional<std::chrono::steady_clock::time_point> deadline = std::nullopt);

} // namespace orvik::app
