/*
 * Runs programs to their end with runSubprocess and checks the captured output, the exit status
 * and the errors. Each stream is routed separately, and a result keeps two kinds of failure apart:
 * error and failedCall say that the program could not be started, while a missing or non-zero
 * exitStatus says that it ran and did not succeed.
 */
#include "lowlevel/system/subprocess.hpp"
#include "support/finishes_in_time.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace orvik::lowlevel {
namespace {

// Runs a script through sh with the two output routes under test; standard input and path search
// keep their defaults.
SubprocessResult shell(const std::string& script, ChildOutput output, ChildOutput errors) {
    return runSubprocess({.program = "/bin/sh",
                          .arguments = {"-c", script},
                          .standardOutput = output,
                          .standardError = errors});
}

TEST(Subprocess, CapturesEachStreamOnlyWhenAsked) {
    // Writes a different word to each stream, so swapped streams would show. The non-zero exit is
    // a status and not an error: the program did start.
    const std::string script = "echo out; echo err >&2; exit 3";
    struct Case {
        ChildOutput output, errors;
        std::string expectedOut, expectedErr;
    } cases[] = {
        {ChildOutput::capture, ChildOutput::capture, "out\n", "err\n"},
        {ChildOutput::capture, ChildOutput::devNull, "out\n", ""},
        {ChildOutput::discard, ChildOutput::capture, "", "err\n"},
        {ChildOutput::devNull, ChildOutput::discard, "", ""},
    };
    for (const auto& c : cases) {
        const auto result = shell(script, c.output, c.errors);
        EXPECT_FALSE(result.error);
        EXPECT_EQ(result.exitStatus, 3);
        EXPECT_FALSE(result.exitedWithSuccess());
        // A stream that was not captured leaves its string empty, whether it was discarded or sent
        // to /dev/null.
        EXPECT_EQ(result.standardOutput, c.expectedOut);
        EXPECT_EQ(result.standardError, c.expectedErr);
    }
}

// Far more than a pipe holds: a pipe that nobody read would block the child
// and the wait for it forever.
TEST(Subprocess, DiscardedAndCapturedOutputNeverBlocksTheChild) {
    // One million bytes go to each stream in turn, against the 64 KiB a Linux pipe holds by
    // default. The child gets to its exit only if both streams can take everything.
    const std::string script = "head -c 1000000 /dev/zero; head -c 1000000 /dev/zero >&2";
    // The lambda holds its own reference to the result and its own copy of the script, so it does
    // not depend on this test's locals should the run outlast the time allowed.
    auto result = std::make_shared<SubprocessResult>();
    ASSERT_TRUE(orvik::testing::finishesInTime(
        [result, script] { *result = shell(script, ChildOutput::capture, ChildOutput::discard); }));
    EXPECT_TRUE(result->exitedWithSuccess());
    EXPECT_EQ(result->standardOutput.size(), 1000000u);
    EXPECT_EQ(result->standardError, "");
}

TEST(Subprocess, ReportsAProgramThatCannotStartOrDoesNotExitNormally) {
    const auto missing = runSubprocess({.program = "/nonexistent/program",
                                        .arguments = {},
                                        .standardOutput = ChildOutput::capture,
                                        .standardError = ChildOutput::capture});
    EXPECT_EQ(missing.error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(missing.failedCall, "posix_spawn /nonexistent/program");
    EXPECT_FALSE(missing.exitedWithSuccess());

    // A shell that kills itself did start, so there is no error, but it has no exit status either.
    // waitForExit differs here: it reports such an end as 128 plus the signal.
    const auto killed = shell("kill -9 $$", ChildOutput::capture, ChildOutput::capture);
    EXPECT_FALSE(killed.error);
    EXPECT_EQ(killed.exitStatus, std::nullopt);
}

TEST(Subprocess, LooksTheProgramUpInThePathOnlyWhenAsked) {
    const auto searched = runSubprocess({.program = "sh",
                                         .arguments = {"-c", "echo found"},
                                         .searchPath = true,
                                         .standardOutput = ChildOutput::capture});
    EXPECT_TRUE(searched.exitedWithSuccess()) << searched.failedCall;
    EXPECT_EQ(searched.standardOutput, "found\n");

    // Without the search, "sh" is a path relative to the current folder, so it is not found
    // although the same name worked above.
    const auto unsearched = runSubprocess({.program = "sh", .arguments = {"-c", "true"}});
    EXPECT_EQ(unsearched.error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(unsearched.failedCall, "posix_spawn sh");

    const auto missing =
        runSubprocess({.program = "orvik-no-such-program-anywhere", .searchPath = true});
    EXPECT_EQ(missing.error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(missing.failedCall, "posix_spawnp orvik-no-such-program-anywhere");
}

TEST(Subprocess, GivesStandardInputFromDevNullOrInheritsIt) {
    // The child prints what its descriptor 0 points to, so the route is read from the kernel and
    // not from the request.
    auto childInput = [](ChildInput route) {
        return runSubprocess({.program = "/bin/readlink",
                              .arguments = {"/proc/self/fd/0"},
                              .standardInput = route,
                              .standardOutput = ChildOutput::capture})
            .standardOutput;
    };
    EXPECT_EQ(childInput(ChildInput::devNull), "/dev/null\n");
    // Set when this process has no standard input to read the link of; there is then nothing to
    // compare with, and the inherit check is left out.
    std::error_code closed;
    const auto ours = std::filesystem::read_symlink("/proc/self/fd/0", closed);
    if (!closed) {
        EXPECT_EQ(childInput(ChildInput::inherit), ours.string() + "\n");
    }
}

} // namespace
} // namespace orvik::lowlevel
