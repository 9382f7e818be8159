#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvik::hostile_peer {

// `words` (valid UTF-8) repeated to exactly `bytes` bytes; a character the end
// would cut in two is replaced by spaces, so the result stays valid UTF-8.
std::string repeatedToLength(std::string_view words, std::size_t bytes);

// The bytes [start, end) of an endless ASCII text of 80-byte lines (79
// characters and a line feed), computed from the offsets alone so that a
// slice of a huge text costs only its own length.
std::string multiLineSlice(std::uint64_t start, std::uint64_t end);

} // namespace orvik::hostile_peer
