/*
 * Starts a program with its output routed to files, waits for it and reads the files back. The
 * exit status is kept once it is known, and every later question about the child is answered from
 * it. A child that is neither released nor finished is killed and reaped by the destructor.
 */
#include "support/child_process.hpp"

#include "lowlevel/system/spawn.hpp"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace orvik::testing {

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                           const ChildOptions& options) {
    // Discarding wins over a given path. With either one, nothing is collected, so
    // standardOutput() later returns an empty string.
    const std::string outputPath = options.discardOutput
                                       ? "/dev/null"
                                       : options.standardOutputPath.value_or(outputs_.file("out"));
    const std::string errorPath = options.discardOutput ? "/dev/null" : outputs_.file("err");
    const int created = O_WRONLY | O_CREAT | O_TRUNC;
    lowlevel::SpawnRequest request{
        .program = program,
        .arguments = arguments,
        .searchPath = true,
        .descriptors = {lowlevel::ChildDescriptor::opened(STDIN_FILENO, "/dev/null", O_RDONLY),
                        lowlevel::ChildDescriptor::opened(STDOUT_FILENO, outputPath, created),
                        lowlevel::ChildDescriptor::opened(STDERR_FILENO, errorPath, created)},
        .environmentChanges = options.environment,
        .workingDirectory = options.workingDirectory,
        .defaultSignals = options.defaultSignals};
    // Added after the three standard routes so that they can replace them. The pair is {ours,
    // theirs}, while duplicate() takes the child's number first.
    for (const auto& [ours, theirs] : options.descriptors)
        request.descriptors.push_back(lowlevel::ChildDescriptor::duplicate(theirs, ours));
    const auto child = lowlevel::spawnProcess(request);
    if (child.error)
        throw std::runtime_error("cannot start " + program + ": " + child.error.message());
    pid_ = child.pid;
}

ChildProcess::~ChildProcess() {
    // After release() the pid is -1, so the child is left alone. Asking whether it runs also reaps
    // a child that has already ended.
    if (pid_ > 0 && isRunning()) {
        ::kill(pid_, SIGKILL);
        // Reaps the killed child, which would otherwise remain as a zombie.
        waitForExit();
    }
}

std::optional<int> ChildProcess::waitForExit(std::chrono::milliseconds patience) {
    // A child can be reaped only once, so later calls must use the stored status.
    if (status_)
        return status_;
    const auto wait = lowlevel::waitForExit(pid_, patience);
    if (wait.error)
        throw std::runtime_error("waitpid failed");
    status_ = wait.status;
    return status_;
}

// Waits for no time at all; if the child has ended, this collects and stores its status.
bool ChildProcess::isRunning() {
    return !waitForExit(std::chrono::milliseconds(0));
}

std::string ChildProcess::standardOutput() const {
    return readFile(outputs_.file("out"));
}

std::string ChildProcess::standardError() const {
    return readFile(outputs_.file("err"));
}

pid_t ChildProcess::release() {
    return std::exchange(pid_, -1);
}

// A child still running after the wait gives status -1 and is killed when `child` goes out of
// scope; its output so far is still returned.
Completed runToEnd(const std::string& program, const std::vector<std::string>& arguments,
                   const ChildOptions& options) {
    ChildProcess child(program, arguments, options);
    const auto status = child.waitForExit();
    EXPECT_TRUE(status.has_value()) << program << " did not end";
    return {status.value_or(-1), child.standardOutput(), child.standardError()};
}

} // namespace orvik::testing
