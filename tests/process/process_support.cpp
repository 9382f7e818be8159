#include "process/process_support.hpp"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace orvik::testing {

std::string executable(const std::string& name) {
    // The build names each program's place and builds it before these tests.
    static const std::map<std::string, std::string> programs{
        {"orvik-computer-use-macos", ORVIK_PROVIDER_PROGRAM},
        {"orvik-computer-use-sim", ORVIK_SIM_PROGRAM},
        {"orvik-demo", ORVIK_DEMO_PROGRAM},
    };
    const auto found = programs.find(name);
    if (found == programs.end())
        throw std::invalid_argument("not a program these tests know: " + name);
    return found->second;
}

std::string sourceFile(const std::string& relativePath) {
    // The build names the source tree it was configured from.
    return (std::filesystem::path(ORVIK_SOURCE_DIR) / relativePath).lexically_normal().string();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const std::string& workingDirectory) {
    std::vector<std::string> all{program};
    all.insert(all.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& argument : all)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputs_.file("out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, outputs_.file("err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (!workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workingDirectory.c_str());
    const int result = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (result != 0)
        throw std::runtime_error("cannot start " + program);
}

ChildProcess::~ChildProcess() {
    if (isRunning()) {
        ::kill(pid_, SIGKILL);
        waitForExit();
    }
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (!status_) {
        int status = 0;
        const pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (done < 0 && errno != EINTR)
            throw std::runtime_error("waitpid failed");
        if (std::chrono::steady_clock::now() >= giveUp)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status_;
}

bool ChildProcess::isRunning() {
    return !waitForExit(std::chrono::milliseconds(0));
}

std::string ChildProcess::standardOutput() const {
    return readFile(outputs_.file("out"));
}

std::string ChildProcess::standardError() const {
    return readFile(outputs_.file("err"));
}

Completed runToEnd(const std::string& program, const std::vector<std::string>& arguments) {
    ChildProcess child(program, arguments);
    const auto status = child.waitForExit();
    EXPECT_TRUE(status.has_value()) << program << " did not end";
    return {status.value_or(-1), child.standardOutput(), child.standardError()};
}

bool waitForSocketFile(const std::string& path) {
    const auto giveUp = std::chrono::steady_clock::now() + generousWait;
    while (!std::filesystem::is_socket(path)) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace orvik::testing
