#include "linux/process/application_identity.hpp"

#include "linux/process/proc_files.hpp"

#include <charconv>
#include <filesystem>
#include <gio/gdesktopappinfo.h>
#include <memory>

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

// The launcher names the process it started in GIO_LAUNCHED_DESKTOP_FILE_PID;
// that process's children inherit both variables but are not the application.
std::optional<std::string> launchedDesktopFileId(pid_t pid) {
    const auto path = environmentVariable(pid, "GIO_LAUNCHED_DESKTOP_FILE");
    const auto launched = environmentVariable(pid, "GIO_LAUNCHED_DESKTOP_FILE_PID");
    if (!path || !launched)
        return std::nullopt;
    pid_t launchedPid = 0;
    const char* end = launched->data() + launched->size();
    const auto [stop, error] = std::from_chars(launched->data(), end, launchedPid);
    if (error != std::errc() || stop != end || launchedPid != pid)
        return std::nullopt;
    return desktopFileId(*path);
}

bool desktopVouchesFor(pid_t pid, const std::string& id) {
    const std::unique_ptr<GDesktopAppInfo, decltype(&g_object_unref)> info(
        g_desktop_app_info_new((id + std::string(desktopSuffix)).c_str()), g_object_unref);
    const char* program = info ? g_app_info_get_executable(G_APP_INFO(info.get())) : nullptr;
    if (!program)
        return false;
    const std::unique_ptr<gchar, decltype(&g_free)> found(g_find_program_in_path(program), g_free);
    std::error_code error;
    const auto executable =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    return found && !error &&
           std::filesystem::equivalent(std::filesystem::path(found.get()), executable, error);
}

} // namespace orvik::linux_desktop
