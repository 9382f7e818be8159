/*
 * Answers questions about processes from their entries under /proc, and probes with a null signal
 * whether one can be signalled. Pids of zero or below are refused before a path is built or a
 * signal sent, and failed reads come back as absent or empty results.
 */
#include "linux/process/proc_files.hpp"

#include "lowlevel/system/process_table.hpp"
#include "lowlevel/system/read_file.hpp"

#include <csignal>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace orvik::linux_desktop {

bool processExists(pid_t pid) {
    struct stat info;
    return pid > 0 && ::stat(lowlevel::procPath(pid, "").c_str(), &info) == 0;
}

bool processIsAlive(pid_t pid) {
    // The range test matters because kill takes zero and negative pids as process groups.
    return pid > 0 && ::kill(pid, 0) == 0;
}

std::optional<std::string> processName(pid_t pid) {
    if (pid <= 0)
        return std::nullopt;
    auto name = lowlevel::readFileBounded(lowlevel::procPath(pid, "comm"), 64);
    if (!name)
        return std::nullopt;
    // The kernel ends comm with a newline, which is not part of the name.
    if (!name->empty() && name->back() == '\n')
        name->pop_back();
    return name;
}

std::optional<std::string> environmentVariable(pid_t pid, const std::string& name) {
    if (pid <= 0 || name.empty())
        return std::nullopt;
    auto content =
        lowlevel::readFileBounded(lowlevel::procPath(pid, "environ"), maxEnvironmentBytes);
    if (!content)
        return std::nullopt;
    // The equals sign keeps a longer name from matching: asking for HOME must not find HOMEDIR=/x.
    const std::string prefix = name + "=";
    std::string_view rest(*content);
    while (!rest.empty()) {
        const auto end = rest.find('\0');
        // An entry cut off by the bound (no NUL after it) is not trusted.
        if (end == std::string_view::npos)
            break;
        const auto entry = rest.substr(0, end);
        if (entry.starts_with(prefix))
            return std::string(entry.substr(prefix.size()));
        rest.remove_prefix(end + 1);
    }
    return std::nullopt;
}

std::string executableDirectory() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.parent_path().string();
}

} // namespace orvik::linux_desktop
