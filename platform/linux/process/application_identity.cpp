/*
 * Works out which desktop file a process was launched from, and whether an installed desktop file
 * backs a given id. launchedDesktopFileId reads a claim from the process's environment;
 * desktopVouchesFor compares the program that the id's desktop file starts with the executable
 * behind /proc. The two don't call each other, so an id from the first is a mere declaration until
 * it is passed to the second. Nothing is cached between calls.
 */
#include "linux/process/application_identity.hpp"

#include "linux/process/proc_files.hpp"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <glib.h>
#include <memory>
#include <vector>

namespace orvik::linux_desktop {

namespace {
constexpr std::string_view desktopSuffix = ".desktop";
} // namespace

std::optional<std::string> desktopFileId(const std::string& launchedDesktopFile) {
    const auto slash = launchedDesktopFile.rfind('/');
    const std::string name =
        slash == std::string::npos ? launchedDesktopFile : launchedDesktopFile.substr(slash + 1);
    // The size test also turns away a file named just ".desktop", which would leave an empty id.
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
    // The whole value has to be a number: "123x" stops before its end and is refused, as are empty
    // and overflowing values. A child with pid 124 that inherited "123" fails the last test.
    if (error != std::errc() || stop != end || launchedPid != pid)
        return std::nullopt;
    return desktopFileId(*path);
}

namespace {

template <typename T> using GlibPtr = std::unique_ptr<T, decltype(&g_free)>;

// The folders desktop files are installed in, the one that wins first: the
// XDG data folders, read from the environment on each call.
std::vector<std::string> applicationFolders() {
    std::vector<std::string> folders;
    // An empty variable counts as unset. The user's own folder goes in first, so its desktop files
    // win over those of the system folders.
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home)
        folders.push_back(std::string(home) + "/applications");
    else if (const char* user = std::getenv("HOME"); user && *user)
        folders.push_back(std::string(user) + "/.local/share/applications");
    const char* listed = std::getenv("XDG_DATA_DIRS");
    const std::string dirs = listed && *listed ? listed : "/usr/local/share:/usr/share";
    for (std::size_t start = 0; start <= dirs.size();) {
        const auto end = std::min(dirs.find(':', start), dirs.size());
        // Skips empty entries: "/a::/b" gives "/a", then an empty piece at 3, then "/b", and the
        // loop ends with start at 7, past the size of 6.
        if (end > start)
            folders.push_back(dirs.substr(start, end - start) + "/applications");
        start = end + 1;
    }
    return folders;
}

// The program the installed desktop file of `id` starts (its Exec line's
// first word, found on the search path); absent when there is none.
std::optional<std::string> programOfDesktopFile(const std::string& id) {
    for (const auto& folder : applicationFolders()) {
        const std::unique_ptr<GKeyFile, decltype(&g_key_file_free)> file(g_key_file_new(),
                                                                         g_key_file_free);
        const std::string path = folder + "/" + id + std::string(desktopSuffix);
        // A file that is missing or cannot be parsed sends the search on to the next folder.
        if (!g_key_file_load_from_file(file.get(), path.c_str(), G_KEY_FILE_NONE, nullptr))
            continue;
        const GlibPtr<gchar> exec(g_key_file_get_string(file.get(), G_KEY_FILE_DESKTOP_GROUP,
                                                        G_KEY_FILE_DESKTOP_KEY_EXEC, nullptr),
                                  g_free);
        gchar** words = nullptr;
        // Once a file has loaded, its answer is final: without a usable Exec line, later folders
        // are not tried. Successful parsing yields at least one word, so argv[0] below exists.
        if (!exec || !g_shell_parse_argv(exec.get(), nullptr, &words, nullptr))
            return std::nullopt;
        const std::unique_ptr<gchar*, decltype(&g_strfreev)> argv(words, g_strfreev);
        // A bare name is looked up on this program's own PATH, not on that of the process in
        // question.
        const GlibPtr<gchar> found(g_find_program_in_path(argv.get()[0]), g_free);
        return found ? std::optional<std::string>(found.get()) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool desktopVouchesFor(pid_t pid, const std::string& id) {
    const auto program = programOfDesktopFile(id);
    if (!program)
        return false;
    // Taking an error code keeps an unreadable link, as when the process has ended, from throwing;
    // it makes the answer false.
    std::error_code error;
    const auto executable =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error);
    // Compares the files themselves and not their paths, so a program reached through a symbolic
    // link still matches.
    return !error &&
           std::filesystem::equivalent(std::filesystem::path(*program), executable, error);
}

} // namespace orvik::linux_desktop
