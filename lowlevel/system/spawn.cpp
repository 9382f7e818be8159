#include "lowlevel/system/spawn.hpp"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <string_view>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace orvik::lowlevel {

namespace {

// A posix_spawn object set up by `init` and released by `destroy` when it goes.
template <typename Object, int (*init)(Object*), int (*destroy)(Object*)> class SpawnObject {
  public:
    SpawnObject() { init(&object_); }
    ~SpawnObject() { destroy(&object_); }
    SpawnObject(const SpawnObject&) = delete;
    SpawnObject& operator=(const SpawnObject&) = delete;
    Object* get() { return &object_; }

  private:
    Object object_;
};

using FileActions = SpawnObject<posix_spawn_file_actions_t, posix_spawn_file_actions_init,
                                posix_spawn_file_actions_destroy>;
using SpawnAttributes =
    SpawnObject<posix_spawnattr_t, posix_spawnattr_init, posix_spawnattr_destroy>;

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (auto& text : strings)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// This process's environment with the changes made: changed variables leave
// their place, and those that are set follow at the end.
std::vector<std::string>
changedEnvironment(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; entry && *entry; ++entry) {
        const std::string_view variable(*entry);
        if (!changes.contains(std::string(variable.substr(0, variable.find('=')))))
            entries.emplace_back(variable);
    }
    for (const auto& [name, value] : changes)
        if (value)
            entries.push_back(name + "=" + *value);
    return entries;
}

// Sets up one of the child's descriptors; a posix_spawn error number, or 0.
int addDescriptor(FileActions& actions, const ChildDescriptor& descriptor) {
    if (descriptor.duplicateOf >= 0)
        return posix_spawn_file_actions_adddup2(actions.get(), descriptor.duplicateOf,
                                                descriptor.number);
    return posix_spawn_file_actions_addopen(actions.get(), descriptor.number,
                                            descriptor.path.c_str(), descriptor.flags,
                                            descriptor.mode);
}

} // namespace

Spawned spawnProcess(const SpawnRequest& request) {
    Spawned result;
    auto failure = [&result](std::string call, int number) {
        result.error = std::error_code(number, std::system_category());
        result.failedCall = std::move(call);
        return result;
    };
    FileActions actions;
    for (const auto& descriptor : request.descriptors)
        if (const int error = addDescriptor(actions, descriptor))
            return failure(descriptor.duplicateOf >= 0 ? "posix_spawn_file_actions_adddup2"
                                                       : "posix_spawn_file_actions_addopen",
                           error);
    if (!request.workingDirectory.empty())
        if (const int error = posix_spawn_file_actions_addchdir_np(
                actions.get(), request.workingDirectory.c_str()))
            return failure("posix_spawn_file_actions_addchdir_np", error);
    SpawnAttributes attributes;
    if (!request.defaultSignals.empty()) {
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal : request.defaultSignals)
            sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(attributes.get(), &defaults);
        posix_spawnattr_setflags(attributes.get(), POSIX_SPAWN_SETSIGDEF);
    }
    std::vector<std::string> argumentTexts{request.argumentZero.value_or(request.program)};
    argumentTexts.insert(argumentTexts.end(), request.arguments.begin(), request.arguments.end());
    const auto argv = pointersTo(argumentTexts);
    auto environmentTexts = changedEnvironment(request.environmentChanges);
    const auto environment = pointersTo(environmentTexts);
    const auto spawn = request.searchPath ? posix_spawnp : posix_spawn;
    if (const int error = spawn(&result.pid, request.program.c_str(), actions.get(),
                                attributes.get(), argv.data(), environment.data()))
        return failure((request.searchPath ? "posix_spawnp " : "posix_spawn ") + request.program,
                       error);
    return result;
}

ChildWait waitForExit(pid_t child, std::chrono::milliseconds patience) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (true) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return {{}, WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
        if (done < 0 && errno != EINTR)
            return {std::error_code(errno, std::system_category()), std::nullopt};
        if (std::chrono::steady_clock::now() >= giveUp)
            return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace orvik::lowlevel
