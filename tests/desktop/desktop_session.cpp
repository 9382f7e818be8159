#include "desktop/desktop_session.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <stdexcept>
#include <unistd.h>

extern char** environ;

namespace orvik::desktop_test {

namespace {

// Undoes the shell's backslash quoting of one value ("printf %q" of a value
// without control characters).
std::string unquote(const std::string& quoted) {
    std::string value;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size()) {
            ++i;
        }
        value.push_back(quoted[i]);
    }
    return value;
}

} // namespace

DesktopSession::DesktopSession() {
    const char* directory = std::getenv("ORVIK_DESKTOP_SESSION_DIR");
    if (!directory) {
        throw std::runtime_error("ORVIK_DESKTOP_SESSION_DIR is not set: run through ctest");
    }
    directory_ = directory;
    std::ifstream file(directory_ + "/env");
    if (!file) {
        throw std::runtime_error("no desktop session in " + directory_);
    }
    const std::string prefix = "export ";
    for (std::string line; std::getline(file, line);) {
        const auto equals = line.find('=');
        if (line.rfind(prefix, 0) == 0 && equals != std::string::npos) {
            variables_[line.substr(prefix.size(), equals - prefix.size())] =
                unquote(line.substr(equals + 1));
        }
    }
}

const std::string& DesktopSession::variable(const std::string& name) const {
    auto it = variables_.find(name);
    if (it == variables_.end()) {
        throw std::runtime_error("the desktop session has no " + name);
    }
    return it->second;
}

pid_t DesktopSession::startedPid(const std::string& application) const {
    std::ifstream file(directory_ + "/" + application + ".pid");
    pid_t pid = 0;
    if (!(file >> pid)) {
        throw std::runtime_error("the desktop session did not start " + application);
    }
    return pid;
}

pid_t DesktopSession::spawn(const std::vector<std::string>& arguments) const {
    std::map<std::string, std::string> merged;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        merged[text.substr(0, equals)] = equals == std::string::npos ? "" : text.substr(equals + 1);
    }
    for (const auto& [name, value] : variables_) {
        merged[name] = value;
    }
    std::vector<std::string> environment;
    for (const auto& [name, value] : merged) {
        environment.push_back(name + "=" + value);
    }
    std::vector<char*> envp;
    for (auto& entry : environment) {
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);
    std::vector<std::string> args = arguments;
    std::vector<char*> argv;
    for (auto& argument : args) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        throw std::runtime_error("cannot start " + arguments.front() + ": " + std::strerror(error));
    }
    return pid;
}

} // namespace orvik::desktop_test
