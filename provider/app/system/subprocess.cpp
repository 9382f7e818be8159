#include "app/system/subprocess.hpp"

#include "app/system/unique_fd.hpp"

#include <array>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>

extern char** environ;

namespace orvik::app {

namespace {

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

// One of the child's output streams as this process sees it.
struct OutputStream {
    int childDescriptor;
    ChildOutput route;
    std::string* sink;
    UniqueFd readEnd;
};

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<char*> environmentWithout(const std::vector<std::string>& removed) {
    std::vector<char*> environment;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view variable(*entry);
        bool keep = true;
        for (const auto& name : removed)
            if (variable.starts_with(name) && variable.size() > name.size() &&
                variable[name.size()] == '=')
                keep = false;
        if (keep)
            environment.push_back(*entry);
    }
    environment.push_back(nullptr);
    return environment;
}

// Reads every piped stream until the child closes it; a read error ends that
// stream early.
void drain(std::array<OutputStream, 2>& streams) {
    std::vector<pollfd> waits;
    std::vector<OutputStream*> owners;
    for (auto& stream : streams)
        if (stream.readEnd.isOpen()) {
            waits.push_back({stream.readEnd.get(), POLLIN, 0});
            owners.push_back(&stream);
        }
    std::size_t open = waits.size();
    std::array<char, 4096> buffer;
    while (open > 0) {
        if (::poll(waits.data(), waits.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        for (std::size_t i = 0; i < waits.size(); ++i) {
            if (waits[i].fd < 0 || waits[i].revents == 0)
                continue;
            const auto count = ::read(waits[i].fd, buffer.data(), buffer.size());
            if (count < 0 && errno == EINTR)
                continue;
            if (count <= 0) {
                waits[i].fd = -1;
                --open;
                continue;
            }
            if (owners[i]->route == ChildOutput::capture)
                owners[i]->sink->append(buffer.data(), static_cast<std::size_t>(count));
        }
    }
}

} // namespace

SubprocessResult runSubprocess(const SubprocessRequest& request) {
    SubprocessResult result;
    auto failure = [&result](std::string call, int number) {
        result.error = std::error_code(number, std::system_category());
        result.failedCall = std::move(call);
        return result;
    };
    std::array<OutputStream, 2> streams{{
        {STDOUT_FILENO, request.standardOutput, &result.standardOutput, {}},
        {STDERR_FILENO, request.standardError, &result.standardError, {}},
    }};
    FileActions actions;
    std::vector<UniqueFd> writeEnds;
    for (auto& stream : streams) {
        if (stream.route == ChildOutput::devNull) {
            if (int error = posix_spawn_file_actions_addopen(actions.get(), stream.childDescriptor,
                                                             "/dev/null", O_WRONLY, 0))
                return failure("posix_spawn_file_actions_addopen", error);
            continue;
        }
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return failure("pipe2", errno);
        stream.readEnd = UniqueFd(ends[0]);
        writeEnds.emplace_back(ends[1]);
        if (int error =
                posix_spawn_file_actions_adddup2(actions.get(), ends[1], stream.childDescriptor))
            return failure("posix_spawn_file_actions_adddup2", error);
    }
    std::vector<std::string> argumentTexts{request.program};
    argumentTexts.insert(argumentTexts.end(), request.arguments.begin(), request.arguments.end());
    const auto argv = pointersTo(argumentTexts);
    const auto environment = environmentWithout(request.removedVariables);
    pid_t child = 0;
    if (int error = posix_spawn(&child, request.program.c_str(), actions.get(), nullptr,
                                argv.data(), environment.data()))
        return failure("posix_spawn " + request.program, error);
    // Only the child holds the write ends now, so reading ends when it closes them.
    writeEnds.clear();
    drain(streams);
    // A child that still writes after a failed read gets an error, not a block.
    for (auto& stream : streams)
        stream.readEnd = UniqueFd();
    int status = 0;
    while (::waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return failure("waitpid", errno);
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    return result;
}

} // namespace orvik::app
