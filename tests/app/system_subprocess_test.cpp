#include "app/system/subprocess.hpp"
#include "app/system/unique_fd.hpp"
#include "support/finishes_in_time.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>

namespace orvik::app {
namespace {

SubprocessResult shell(const std::string& script, ChildOutput output, ChildOutput errors,
                       std::vector<std::string> removed = {}) {
    return runSubprocess({.program = "/bin/sh",
                          .arguments = {"-c", script},
                          .standardOutput = output,
                          .standardError = errors,
                          .removedVariables = std::move(removed)});
}

TEST(Subprocess, CapturesEachStreamOnlyWhenAsked) {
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
        EXPECT_EQ(result.standardOutput, c.expectedOut);
        EXPECT_EQ(result.standardError, c.expectedErr);
    }
}

// Far more than a pipe holds: a pipe that nobody read would block the child
// and the wait for it forever.
TEST(Subprocess, DiscardedAndCapturedOutputNeverBlocksTheChild) {
    const std::string script = "head -c 1000000 /dev/zero; head -c 1000000 /dev/zero >&2";
    auto result = std::make_shared<SubprocessResult>();
    ASSERT_TRUE(orvik::testing::finishesInTime(
        [result, script] { *result = shell(script, ChildOutput::capture, ChildOutput::discard); }));
    EXPECT_TRUE(result->exitedWithSuccess());
    EXPECT_EQ(result->standardOutput.size(), 1000000u);
    EXPECT_EQ(result->standardError, "");
}

TEST(Subprocess, RemovesOnlyTheNamedVariables) {
    ::setenv("ORVIK_SUBPROCESS_GONE", "1", 1);
    ::setenv("ORVIK_SUBPROCESS_GONE_NOT", "2", 1);
    const auto result =
        shell("env", ChildOutput::capture, ChildOutput::devNull, {"ORVIK_SUBPROCESS_GONE"});
    EXPECT_EQ(result.standardOutput.find("ORVIK_SUBPROCESS_GONE="), std::string::npos);
    EXPECT_NE(result.standardOutput.find("ORVIK_SUBPROCESS_GONE_NOT=2\n"), std::string::npos);
    ::unsetenv("ORVIK_SUBPROCESS_GONE");
    ::unsetenv("ORVIK_SUBPROCESS_GONE_NOT");
}

TEST(Subprocess, ReportsAProgramThatCannotStartOrDoesNotExitNormally) {
    const auto missing = runSubprocess({.program = "/nonexistent/program",
                                        .arguments = {},
                                        .standardOutput = ChildOutput::capture,
                                        .standardError = ChildOutput::capture,
                                        .removedVariables = {}});
    EXPECT_EQ(missing.error, std::errc::no_such_file_or_directory);
    EXPECT_EQ(missing.failedCall, "posix_spawn /nonexistent/program");
    EXPECT_FALSE(missing.exitedWithSuccess());

    const auto killed = shell("kill -9 $$", ChildOutput::capture, ChildOutput::capture);
    EXPECT_FALSE(killed.error);
    EXPECT_EQ(killed.exitStatus, std::nullopt);
}

// Whether the write end of a pipe is still open somewhere, seen from its
// non-blocking read end: no data yet, or end of input.
bool writeEndIsOpen(int readEnd) {
    char byte;
    return ::read(readEnd, &byte, 1) < 0 && errno == EAGAIN;
}

TEST(UniqueFd, ClosesOnceWhenItsLastOwnerGoes) {
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC | O_NONBLOCK), 0);
    UniqueFd readEnd(ends[0]);
    {
        UniqueFd first(ends[1]);
        UniqueFd second(std::move(first));
        EXPECT_FALSE(first.isOpen());
        UniqueFd third;
        third = std::move(second);
        EXPECT_EQ(third.get(), ends[1]);
        EXPECT_TRUE(writeEndIsOpen(readEnd.get()));
    }
    EXPECT_FALSE(writeEndIsOpen(readEnd.get()));

    EXPECT_FALSE(readEnd.close());
    EXPECT_FALSE(readEnd.isOpen());
    EXPECT_FALSE(readEnd.close()) << "closing again is a no-op";
}

} // namespace
} // namespace orvik::app
