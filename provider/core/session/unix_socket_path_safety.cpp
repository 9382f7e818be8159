#include "core/session/unix_socket_path_safety.hpp"

#include <cerrno>
#include <sys/stat.h>

namespace orvik::core::UnixSocketPathSafety {

bool isSocketMode(std::uint16_t mode) {
    return (mode & S_IFMT) == S_IFSOCK;
}

bool shouldRejectExistingPathAfterBindFailure(int bindErrno,
                                              std::optional<std::uint16_t> existingMode) {
    return bindErrno == EADDRINUSE && existingMode && !isSocketMode(*existingMode);
}

} // namespace orvik::core::UnixSocketPathSafety
