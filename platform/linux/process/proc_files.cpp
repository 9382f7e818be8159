#include "linux/process/proc_files.hpp"

#include "lowlevel/system/unique_fd.hpp"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace orvik::linux_desktop {

namespace {

std::string procPath(pid_t pid, const char* entry) {
    return "/proc/" + std::to_string(pid) + "/" + entry;
}

// Up to `limit` bytes of a file; absent when it cannot be opened.
std::optional<std::string> readBounded(const std::string& path, std::size_t limit) {
    const lowlevel::UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.isOpen())
        return std::nullopt;
    std::string content;
    char buffer[4096];
    while (content.size() < limit) {
        const ssize_t got =
            ::read(file.get(), buffer, std::min(sizeof buffer, limit - content.size()));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    return content;
}

} // namespace

bool processExists(pid_t pid) {
    struct stat info;
    return pid > 0 && ::stat(procPath(pid, "").c_str(), &info) == 0;
}

bool processIsAlive(pid_t pid) {
    return pid > 0 && ::kill(pid, 0) == 0;
}

std::optional<std::string> processName(pid_t pid) {
    if (pid <= 0)
        return std::nullopt;
    auto name = readBounded(procPath(pid, "comm"), 64);
    if (!name)
        return std::nullopt;
    if (!name->empty() && name->back() == '\n')
        name->pop_back();
    return name;
}

std::optional<std::string> environmentVariable(pid_t pid, const std::string& name) {
    if (pid <= 0 || name.empty())
        return std::nullopt;
    auto content = readBounded(procPath(pid, "environ"), maxEnvironmentBytes);
    if (!content)
        return std::nullopt;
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
