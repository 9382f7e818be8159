#pragma once

#include <cstdint>
#include <optional>

namespace orvik::core {

// Rules for what may be at the socket path when binding fails.
namespace UnixSocketPathSafety {

// Whether the file-type bits of a 16-bit file mode say "socket".
bool isSocketMode(std::uint16_t mode);

// Whether a failed bind must be reported as "something other than a socket is
// in the way": the address was in use and the path holds a file that is not a
// socket. `existingMode` is absent when the path could not be inspected.
bool shouldRejectExistingPathAfterBindFailure(int bindErrno,
                                              std::optional<std::uint16_t> existingMode);

} // namespace UnixSocketPathSafety

} // namespace orvik::core
