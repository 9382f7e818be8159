#include "app/permissions/write_permission_status.hpp"

#include "app/permissions/permission_status_probe.hpp"
#include "app/system/standard_error.hpp"
#include "lowlevel/system/unique_fd.hpp"
#include "lowlevel/system/write_fully.hpp"

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace orvik::app {

namespace {

std::string failure(const std::string& what, int number) {
    return what + ": " + std::system_category().message(number);
}

// The permissions a newly created file gets: read and write for everyone,
// less what the process's file-creation mask takes away. Reading the mask
// means setting it for a moment; the status modes write their file while no
// other thread of theirs creates files.
mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

} // namespace

std::optional<std::string> writeFileAtomically(const std::string& path,
                                               const std::string& content) {
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    std::string temporary = folder + ".permission-status-XXXXXX";
    lowlevel::UniqueFd file(::mkstemp(temporary.data()));
    if (!file.isOpen())
        return failure("cannot create a temporary file in " + folder, errno);
    auto abandon = [&](const std::string& what, int number) {
        file.close();
        ::unlink(temporary.c_str());
        return failure(what, number);
    };
    if (::fchmod(file.get(), newFileMode()) != 0)
        return abandon("cannot set the permissions of " + temporary, errno);
    if (!lowlevel::writeFully(file.get(), content) || ::fsync(file.get()) != 0)
        return abandon("cannot write " + temporary, errno);
    if (const auto closing = file.close())
        return abandon("cannot write " + temporary, closing.value());
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return abandon("cannot replace " + path, errno);
    return std::nullopt;
}

bool writePermissionStatus(const std::string& path, platform::Platform& platform) {
    const auto text = core::permissionStatusText(permissionStatusSnapshotSettled(platform));
    if (auto error = writeFileAtomically(path, text)) {
        writeStandardErrorLine("failed to write permission status: " + *error);
        return false;
    }
    return true;
}

} // namespace orvik::app
