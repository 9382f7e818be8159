/*
 * Starts a program with posix_spawn, feeds it an adjusted copy of this process's environment, and
 * gathers its output through pipes. runChild prepares arguments, environment and file actions,
 * closes its own write ends after the start, lets drain read until both streams end, and then
 * collects the exit status. Closing the write ends before draining is essential, since a pipe
 * reports its end when no writer is left. Failures to set up, start or finish in time are thrown
 * as std::runtime_error.
 */
#include "keyboard_layout/child_process.hpp"

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace orvik::keyboard {

namespace {

// Limits the whole time spent draining, not the wait for a single piece of output.
constexpr auto childTimeout = std::chrono::seconds(30);

// Going through a map leaves one entry per name. With A=1 and B=2 inherited, and the changes A set
// to 3 and B set to nullopt, the result is just A=3.
std::vector<std::string> childEnvironment(const ChildOptions& options) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const auto equals = text.find('=');
        if (equals != std::string::npos) {
            variables[text.substr(0, equals)] = text.substr(equals + 1);
        }
    }
    for (const auto& [name, value] : options.environment) {
        if (value) {
            variables[name] = *value;
        } else {
            variables.erase(name);
        }
    }
    std::vector<std::string> entries;
    for (const auto& [name, value] : variables) {
        entries.push_back(name + "=" + value);
    }
    return entries;
}

// The pointers lead into the given strings, so the vector must outlive them and stay unchanged.
// The closing null pointer marks the end of the array for posix_spawn.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// A descriptor of -1 means that end does not exist, as when standard output goes to a file.
struct Pipe {
    int read = -1;
    int write = -1;
};

void closeIfOpen(int fd) {
    if (fd >= 0) {
        close(fd);
    }
}

Pipe makePipe() {
    std::array<int, 2> fds{};
    // Close-on-exec keeps the original pipe ends out of the started program. The copies made by
    // dup2 do not carry the flag, so the child still has its standard streams.
    if (pipe2(fds.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    }
    return {fds[0], fds[1]};
}

// Reads both pipes to their end, so that neither can fill up and block the child.
void drain(int outFd, int errFd, ChildResult& result, pid_t child) {
    const auto deadline = std::chrono::steady_clock::now() + childTimeout;
    std::array<pollfd, 2> fds{{{outFd, POLLIN, 0}, {errFd, POLLIN, 0}}};
    std::array<std::string*, 2> sinks{&result.standardOutput, &result.standardError};
    // Counts the streams not yet at their end. Standard error is always piped; standard output
    // counts only when it is collected.
    int open = (outFd >= 0 ? 1 : 0) + 1;
    if (outFd < 0) {
        fds[0].fd = -1;
    }
    while (open > 0) {
        // Worked out anew in each round, so a child that keeps writing cannot extend the limit. A
        // remainder below one millisecond is cut to 0 and counts as expired.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(child, SIGKILL);
            throw std::runtime_error("child did not end in time");
        }
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0 && errno != EINTR) {
            throw std::runtime_error(std::string("poll: ") + std::strerror(errno));
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            // poll skips negative descriptors, which is how finished streams drop out. Any event
            // leads to a read, including a hang-up without data, because that read returns the 0
            // that ends the stream.
            if (fds[i].fd < 0 || fds[i].revents == 0) {
                continue;
            }
            std::array<char, 4096> buffer{};
            const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                // Each read takes at most 4096 bytes; longer output is put together over several
                // rounds.
                sinks[i]->append(buffer.data(), static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

} // namespace

ChildResult runChild(const std::string& program, const ChildOptions& options) {
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), options.arguments.begin(), options.arguments.end());
    std::vector<std::string> envp = childEnvironment(options);
    // Made after both vectors are complete, as adding a string later could move the others and
    // leave the pointers dangling.
    auto argvPointers = pointersTo(argv);
    auto envpPointers = pointersTo(envp);

    const bool collectOutput = !options.standardOutputPath;
    const Pipe out = collectOutput ? makePipe() : Pipe{};
    const Pipe err = makePipe();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (collectOutput) {
        posix_spawn_file_actions_adddup2(&actions, out.write, STDOUT_FILENO);
    } else {
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO,
                                         options.standardOutputPath->c_str(), O_WRONLY, 0);
    }
    posix_spawn_file_actions_adddup2(&actions, err.write, STDERR_FILENO);

    pid_t child = -1;
    // posix_spawn returns the error number itself instead of setting errno. The program is taken
    // as a path, with no search through PATH.
    const int spawnError = posix_spawn(&child, program.c_str(), &actions, nullptr,
                                       argvPointers.data(), envpPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    if (collectOutput) {
        close(out.write);
    }
    close(err.write);
    if (spawnError != 0) {
        closeIfOpen(out.read);
        close(err.read);
        throw std::runtime_error("cannot start " + program + ": " + std::strerror(spawnError));
    }

    ChildResult result;
    try {
        drain(out.read, err.read, result, child);
    } catch (...) {
        closeIfOpen(out.read);
        close(err.read);
        // After a timeout the child has already been killed by drain; waiting for it here keeps it
        // from remaining as a zombie.
        waitpid(child, nullptr, 0);
        throw;
    }
    closeIfOpen(out.read);
    close(err.read);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that exits with 3 gives 3, while one ended by a signal has no exit code and gives
    // -1.
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

} // namespace orvik::keyboard
