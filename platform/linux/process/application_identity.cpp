#include "linux/process/application_identity.hpp"

#include "linux/process/proc_files.hpp"

namespace orvik::linux_desktop {

namespace {
constexpr std::string_view desktopSuffix = ".desktop";
} // namespace

std::optional<std::string> desktopFileId(const std::string& launchedDesktopFile) {
    const auto slash = launchedDesktopFile.rfind('/');
    const std::string name =
        slash == std::string::npos ? launchedDesktopFile : launchedDesktopFile.substr(slash + 1);
    if (name.size() <= desktopSuffix.size() || !name.ends_with(desktopSuffix))
        return std::nullopt;
    return name.substr(0, name.size() - desktopSuffix.size());
}

std::optional<std::string> launchedDesktopFileId(pid_t pid) {
    auto path = environmentVariable(pid, "GIO_LAUNCHED_DESKTOP_FILE");
    return path ? desktopFileId(*path) : std::nullopt;
}

} // namespace orvik::linux_desktop
