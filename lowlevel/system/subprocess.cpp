#include "lowlevel/system/subprocess.hpp"

#include "lowlevel/system/spawn.hpp"
#include "lowlevel/system/unique_fd.hpp"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvik::lowlevel {

namespace {

// One of the child's output streams as this process sees it.
struct OutputStream {
    int childDescriptor;
    ChildOutput route;
    std::string* sink;
    UniqueFd readEnd;
};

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
    auto failure = [&result](std::string call, std::error_code error) {
        result.error = error;
        result.failedCall = std::move(call);
        return result;
    };
    SpawnRequest spawn{.program = request.program,
                       .arguments = request.arguments,
                       .searchPath = request.searchPath};
    if (request.standardInput == ChildInput::devNull)
        spawn.descriptors.push_back(ChildDescriptor::opened(STDIN_FILENO, "/dev/null", O_RDONLY));
    std::array<OutputStream, 2> streams{{
        {STDOUT_FILENO, request.standardOutput, &result.standardOutput, {}},
        {STDERR_FILENO, request.standardError, &result.standardError, {}},
    }};
    std::vector<UniqueFd> writeEnds;
    for (auto& stream : streams) {
        if (stream.route == ChildOutput::inherit)
            continue;
        if (stream.route == ChildOutput::devNull) {
            spawn.descriptors.push_back(
                ChildDescriptor::opened(stream.childDescriptor, "/dev/null", O_WRONLY));
            continue;
        }
        // Close-on-exec here, so that children other threads start meanwhile
        // never hold the pipe open; the child's copy is made by dup2.
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return failure("pipe2", std::error_code(errno, std::system_category()));
        stream.readEnd = UniqueFd(ends[0]);
        writeEnds.emplace_back(ends[1]);
        spawn.descriptors.push_back(ChildDescriptor::duplicate(stream.childDescriptor, ends[1]));
    }
    const auto child = spawnProcess(spawn);
    if (child.error)
        return failure(child.failedCall, child.error);
    // Only the child holds the write ends now, so reading ends when it closes them.
    writeEnds.clear();
    drain(streams);
    // A child that still writes after a failed read gets an error, not a block.
    for (auto& stream : streams)
        stream.readEnd = UniqueFd();
    int status = 0;
    while (::waitpid(child.pid, &status, 0) < 0)
        if (errno != EINTR)
            return failure("waitpid", std::error_code(errno, std::system_category()));
    if (WIFEXITED(status))
        result.exitStatus = WEXITSTATUS(status);
    return result;
}

} // namespace orvik::lowlevel
