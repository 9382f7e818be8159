#include "linux/process/url_opener.hpp"

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace orvik::linux_desktop {

namespace {

enum class Outcome { succeeded, failed, notInstalled };

Outcome run(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const auto& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error == ENOENT)
        return Outcome::notInstalled;
    if (error != 0)
        return Outcome::failed;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return Outcome::failed;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? Outcome::succeeded : Outcome::failed;
}

} // namespace

bool openUrlWithDesktop(const std::string& url) {
    if (url.empty() || url.front() == '-')
        return false;
    const std::vector<std::vector<std::string>> commands{{"xdg-open", url}, {"gio", "open", url}};
    for (const auto& command : commands) {
        const Outcome outcome = run(command);
        if (outcome != Outcome::notInstalled)
            return outcome == Outcome::succeeded;
    }
    return false;
}

} // namespace orvik::linux_desktop
