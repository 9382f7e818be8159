/*
 * Checks the rules that decide, from a file mode and the errno of a failed bind, whether an
 * existing path is a socket and whether it must be rejected.
 */
#include "core/session/unix_socket_path_safety.hpp"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace orvik::core {
namespace {

using namespace UnixSocketPathSafety;

TEST(SocketPathSafety, OnlyTheSocketFileTypeIsASocket) {
    EXPECT_TRUE(isSocketMode(S_IFSOCK | 0600));
    EXPECT_TRUE(isSocketMode(S_IFSOCK));
    // File types are values in a shared bit field, not separate flags: on Linux S_IFSOCK is
    // 0140000 and S_IFREG 0100000, so a test for any common bit would accept regular files.
    for (std::uint16_t mode : {S_IFREG | 0600, S_IFDIR | 0755, S_IFLNK | 0777, S_IFIFO | 0600,
                               S_IFCHR | 0600, S_IFBLK | 0600})
        EXPECT_FALSE(isSocketMode(mode)) << std::oct << mode;
}

TEST(SocketPathSafety, RejectsOnlyAnAddressInUseHeldByANonSocket) {
    EXPECT_TRUE(shouldRejectExistingPathAfterBindFailure(EADDRINUSE, S_IFREG | 0644));
    EXPECT_TRUE(shouldRejectExistingPathAfterBindFailure(EADDRINUSE, S_IFDIR | 0755));
    EXPECT_FALSE(shouldRejectExistingPathAfterBindFailure(EADDRINUSE, S_IFSOCK | 0600));
    // Without a known mode there is no proof of a non-socket, so nothing is rejected.
    EXPECT_FALSE(shouldRejectExistingPathAfterBindFailure(EADDRINUSE, std::nullopt));
    EXPECT_FALSE(shouldRejectExistingPathAfterBindFailure(EACCES, S_IFREG | 0644));
    EXPECT_FALSE(shouldRejectExistingPathAfterBindFailure(ENOENT, std::nullopt));
}

} // namespace
} // namespace orvik::core
