#include "app/apps/bundle_launcher.hpp"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvik::app {

namespace {

// A pipe whose ends close with it; both ends close on exec so the child keeps
// only the copy it is given.
class Pipe {
  public:
    Pipe() {
        if (pipe2(fds_.data(), O_CLOEXEC) != 0)
            fds_ = {-1, -1};
    }
    ~Pipe() {
        for (int fd : fds_)
            if (fd >= 0)
                close(fd);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    bool isOpen() const { return fds_[0] >= 0; }
    int writeEnd() const { return fds_[1]; }

  private:
    std::array<int, 2> fds_{-1, -1};
};

class FileActions {
  public:
    FileActions() { posix_spawn_file_actions_init(&actions_); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

  private:
    posix_spawn_file_actions_t actions_;
};

void waitForExit(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

} // namespace

OpenCommandLauncher::OpenCommandLauncher(std::string program) : program_(std::move(program)) {}

void OpenCommandLauncher::openBundle(const std::string& bundleId) {
    if (bundleId.empty() || bundleId.front() == '-')
        return;
    Pipe output;
    Pipe errors;
    if (!output.isOpen() || !errors.isOpen())
        return;
    FileActions actions;
    if (posix_spawn_file_actions_adddup2(actions.get(), output.writeEnd(), STDOUT_FILENO) != 0 ||
        posix_spawn_file_actions_adddup2(actions.get(), errors.writeEnd(), STDERR_FILENO) != 0)
        return;
    std::string flag = "-b";
    std::string id = bundleId;
    char* argv[] = {program_.data(), flag.data(), id.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, program_.c_str(), actions.get(), nullptr, argv, environ) != 0)
        return;
    waitForExit(child);
}

} // namespace orvik::app
