/*
 * Starts real child processes with spawnProcess and checks what they receive: arguments,
 * environment, folder, descriptors and signal settings. Most tests let a shell report what it
 * sees, through a helper that sends its output to a temporary file, waits for the exit and reads
 * the file back. A child must be waited for once after it ends, which also frees its process
 * entry; the last test shows what waiting gives before, at and after that point.
 */
#include "lowlevel/system/spawn.hpp"
#include "lowlevel/system/unique_fd.hpp"
#include "support/child_process.hpp"
#include "support/temporary_folder.hpp"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace orvik::lowlevel {
namespace {

using namespace std::chrono_literals;

// Runs a shell script with standard output into a file, and answers its exit
// status and what it wrote.
std::pair<std::optional<int>, std::string> runScript(SpawnRequest request) {
    // Removed when the function returns, by which time the output has been read into the result.
    testing::TemporaryFolder folder;
    const auto output = folder.file("out");
    request.descriptors.push_back(
        ChildDescriptor::opened(STDOUT_FILENO, output, O_WRONLY | O_CREAT));
    const auto child = spawnProcess(request);
    EXPECT_FALSE(child.error) << child.failedCall;
    // The file is read after this wait, since the child may write until it exits. The limit keeps
    // a hanging script from holding up the test for good.
    const auto wait = waitForExit(child.pid, 60s);
    EXPECT_FALSE(wait.error);
    return {wait.status, testing::readFile(output)};
}

TEST(Spawn, StartsTheChildWithItsArgumentsDescriptorsEnvironmentAndFolder) {
    ::setenv("ORVIK_SPAWN_KEPT", "kept", 1);
    ::setenv("ORVIK_SPAWN_GONE", "gone", 1);
    // The variables set above reach the child by inheritance: KEPT is left alone, GONE is removed
    // and SET is added. The form ${NAME-unset} prints "unset" for a variable that does not exist
    // but not for an empty one, so removal is told apart from blanking.
    const auto [status, output] = runScript(
        {.program = "/bin/sh",
         .arguments =
             {"-c",
              // Argument 0 as the kernel holds it, then the one after the script.
              "echo \"$(tr '\\0' '\\n' </proc/$$/cmdline | head -n 1) $0|"
              "$ORVIK_SPAWN_KEPT|${ORVIK_SPAWN_GONE-unset}|$ORVIK_SPAWN_SET|$(pwd)\"; exit 4",
              "one"},
         .argumentZero = "named",
         .environmentChanges = {{"ORVIK_SPAWN_GONE", std::nullopt}, {"ORVIK_SPAWN_SET", "set"}},
         .workingDirectory = "/tmp"});
    ::unsetenv("ORVIK_SPAWN_KEPT");
    ::unsetenv("ORVIK_SPAWN_GONE");
    EXPECT_EQ(status, 4);
    // "named" is the argument zero that was asked for; "one" is $0, because sh -c takes the
    // argument after the script as its $0.
    EXPECT_EQ(output, "named one|kept|unset|set|/tmp\n");
}

TEST(Spawn, GivesTheChildADuplicateOfOurDescriptor) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    UniqueFd readEnd(ends[0]);
    UniqueFd writeEnd(ends[1]);
    // Close-on-exec here; the duplicate at 5 is the child's own.
    const auto [status, output] =
        runScript({.program = "/bin/sh",
                   .arguments = {"-c", "echo through >&5"},
                   .descriptors = {ChildDescriptor::duplicate(5, writeEnd.get())}});
    EXPECT_EQ(status, 0);
    // With the child gone, this closes the last write end, so a child that wrote nothing would
    // make the read return 0 instead of blocking.
    writeEnd = UniqueFd();
    char buffer[16] = {};
    // "through" and its line break are 8 bytes; the rest of the zeroed buffer ends the string.
    EXPECT_EQ(::read(readEnd.get(), buffer, sizeof buffer), 8);
    EXPECT_EQ(std::string(buffer), "through\n");
}

TEST(Spawn, StartsTheChildWithTheNamedSignalsAtTheirDefault) {
    // A signal this process ignores stays ignored in a child unless it is named.
    std::signal(SIGUSR1, SIG_IGN);
    auto endedBySignal = [](std::vector<int> defaults) {
        return runScript({.program = "/bin/sh",
                          .arguments = {"-c", "kill -USR1 $$; exit 0"},
                          .defaultSignals = std::move(defaults)})
            .first;
    };
    // The ignored signal passes the shell by and it reaches exit 0. At its default the signal
    // kills the shell, which is reported as 128 plus the signal number.
    EXPECT_EQ(endedBySignal({}), 0);
    EXPECT_EQ(endedBySignal({SIGUSR1}), 128 + SIGUSR1);
    // Signal settings belong to the whole process, so the default is put back for later tests.
    std::signal(SIGUSR1, SIG_DFL);
}

TEST(Spawn, ReportsAProgramThatCannotStart) {
    // The failed call names the function used, which tells a path search from a direct start
    // although both fail with the same error.
    for (const bool searchPath : {false, true}) {
        const auto child =
            spawnProcess({.program = "orvik-no-such-program", .searchPath = searchPath});
        EXPECT_EQ(child.error, std::errc::no_such_file_or_directory);
        EXPECT_EQ(child.failedCall, searchPath ? "posix_spawnp orvik-no-such-program"
                                               : "posix_spawn orvik-no-such-program");
    }
    // The program exists here; it is the child's output file that cannot be opened, and that too
    // is reported as a failed start.
    const auto unopenable =
        spawnProcess({.program = "/bin/true",
                      .descriptors = {ChildDescriptor::opened(
                          STDOUT_FILENO, "/nonexistent/folder/file", O_WRONLY | O_CREAT)}});
    EXPECT_EQ(unopenable.error, std::errc::no_such_file_or_directory);
}

TEST(WaitForExit, AnswersNothingWhileTheChildRunsAndAnErrorForNoChild) {
    const auto child = spawnProcess({.program = "/bin/sleep", .arguments = {"60"}});
    ASSERT_FALSE(child.error);
    // A zero timeout looks once and returns. Neither an error nor a status means that the child is
    // still running.
    const auto running = waitForExit(child.pid, 0ms);
    EXPECT_FALSE(running.error);
    EXPECT_EQ(running.status, std::nullopt);
    ::kill(child.pid, SIGKILL);
    EXPECT_EQ(waitForExit(child.pid, 60s).status, 128 + SIGKILL);

    // The wait before this one collected the child, so its pid no longer names a child of this
    // process.
    const auto reaped = waitForExit(child.pid, 0ms);
    EXPECT_EQ(reaped.error, std::errc::no_child_process);
    EXPECT_EQ(reaped.status, std::nullopt);
}

} // namespace
} // namespace orvik::lowlevel
