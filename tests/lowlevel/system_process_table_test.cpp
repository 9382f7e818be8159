#include "lowlevel/system/process_table.hpp"
#include "support/child_process.hpp"
#include "support/executed_environment.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace orvik::lowlevel {
namespace {

using namespace std::string_view_literals;

// A process's name is its own to choose: anything of up to 15 bytes, ")" and
// line breaks included, which the kernel writes between the parentheses.
TEST(ProcessTable, ReadsTheParentAfterTheLastParenthesis) {
    struct Case {
        std::string_view stat;
        std::optional<pid_t> parent;
    };
    for (const auto& c : std::vector<Case>{
             {"4711 (node) S 812 4711 4711 0 -1 4194560 3 0\n", 812},
             {"4711 (my sidecar) S 812 4711 4711 0 -1\n", 812},
             {"4711 (x) S 1 (y) S 99 ) R 812 4711 4711 0 -1\n", 812},
             {"4711 ()) S 812 4711\n", 812},
             {"4711 (a\nb) S 812 4711\n", 812},
             {"4711 () S 812 4711\n", 812},
             {"4711 (node) Z 812 4711 4711 0 -1\n", 812},
             {"1 (init) S 0 1 1 0 -1\n", 0},
             {"4711 (node) S 2147483647 0\n", 2147483647},
             // Cut short, at any point up to the end of the parent's field.
             {"", std::nullopt},
             {"4711 (node", std::nullopt},
             {"4711 (node)", std::nullopt},
             {"4711 (node) S", std::nullopt},
             {"4711 (node) S ", std::nullopt},
             {"4711 (node) S 81", std::nullopt},
             // Not the kernel's shape.
             {"4711 node S 812 0\n", std::nullopt},
             {"4711 (node) S -5 0\n", std::nullopt},
             {"4711 (node) S +5 0\n", std::nullopt},
             {"4711 (node) S x812 0\n", std::nullopt},
             {"4711 (node) S 8x12 0\n", std::nullopt},
             {"4711 (node) SS 812 0\n", std::nullopt},
             {"4711 (node)  S 812 0\n", std::nullopt},
             {"4711 (node) S  812 0\n", std::nullopt},
             {"4711 (node) S 2147483648 0\n", std::nullopt},
             {"4711 (node) S 812\t0\n", std::nullopt},
         }) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.stat)));
        EXPECT_EQ(parentFromStatFile(c.stat), c.parent);
    }
}

TEST(ProcessTable, JoinsTheCommandLinesArgumentsWithSpaces) {
    struct Case {
        std::string_view cmdline;
        std::string_view text;
    };
    for (const auto& c : std::vector<Case>{
             {"node\0/opt/host/out/main/computer-sidecar.js\0"sv,
              "node /opt/host/out/main/computer-sidecar.js"sv},
             {"node\0/opt/host/out/main/computer-sidecar.js"sv,
              "node /opt/host/out/main/computer-sidecar.js"sv},
             {""sv, ""sv},
             {"\0"sv, ""sv},
             // Rewritten by the process: one text, or padded with NULs.
             {"node: sidecar worker"sv, "node: sidecar worker"sv},
             {"sidecar\0\0\0\0"sv, "sidecar"sv},
             {"prog\0\0last\0"sv, "prog  last"sv},
             // Bytes are passed on as they are, valid UTF-8 or not.
             {"caf\xc3\xa9\0\xff\xfe\0"sv, "caf\xc3\xa9 \xff\xfe"sv},
         }) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.cmdline)));
        EXPECT_EQ(commandLineFromProcFile(c.cmdline), c.text);
    }
}

TEST(ProcessTable, ReadsALiveProcess) {
    orvik::testing::ChildProcess child("/bin/sh", {"-c", "sleep 30; :", "with space"});
    ASSERT_TRUE(orvik::testing::waitForExecutedEnvironment(child.pid()));
    EXPECT_EQ(processCommandLine(child.pid()), "/bin/sh -c sleep 30; : with space");
    EXPECT_EQ(processParentId(child.pid()), ::getpid());
    EXPECT_EQ(processParentId(::getpid()), ::getppid());
}

// A process that has exited keeps its entry until its parent collects it:
// its arguments are gone, its parent is still known. Once collected it has
// no entry at all.
TEST(ProcessTable, AZombieHasNoArgumentsAndAGoneProcessNoEntry) {
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ASSERT_GT(child, 0);
    siginfo_t info{};
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(processCommandLine(child), "");
    EXPECT_EQ(processParentId(child), ::getpid());

    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    EXPECT_EQ(processCommandLine(child), std::nullopt);
    EXPECT_EQ(processParentId(child), std::nullopt);
    for (const pid_t none : {0, -1}) {
        EXPECT_EQ(processCommandLine(none), std::nullopt);
        EXPECT_EQ(processParentId(none), std::nullopt);
    }
}

} // namespace
} // namespace orvik::lowlevel
