#include "process/process_support.hpp"
#include "support/sanitizer_runtime.hpp"

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace orvik::testing {
namespace {

const std::string startFailure = "failed to start computer-use socket: ";

struct AgentSocketTest : ::testing::Test {
    TemporaryFolder folder;
    std::string tokenPath = folder.file("token");
    void SetUp() override { writeFile(tokenPath, "socket-test-token\n"); }

    std::vector<std::string> agent(const std::string& socketPath) {
        return {"--agent", socketPath, "--token-file", tokenPath};
    }
    // A path inside the folder that is exactly `bytes` long.
    std::string pathOfLength(std::size_t bytes) {
        const auto prefix = folder.path().string() + "/";
        return prefix + std::string(bytes - prefix.size(), 's');
    }
};

TEST_F(AgentSocketTest, PathOf103BytesBindsWithOwnerOnlyMode) {
    const auto path = pathOfLength(103);
    ChildProcess provider(executable("orvik-computer-use-macos"), agent(path));
    ASSERT_TRUE(waitForSocketFile(path));
    auto client = connectTo(path);
    client.send(R"({"id":1,"method":"handshake","token":"socket-test-token"})"
                "\n");
    EXPECT_TRUE(client.readLine().has_value());
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_TRUE(provider.isRunning());
}

TEST_F(AgentSocketTest, RefusedBindsEndTheProcessAtOnceLeavingThePathAlone) {
    const auto regular = folder.file("regular");
    writeFile(regular, "keep me");
    const auto stale = folder.file("stale.sock");
    {
        // A socket file whose server has gone.
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        stale.copy(address.sun_path, stale.size());
        ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(descriptor);
    }
    struct Case {
        std::string path;
        std::string error;
    };
    for (const auto& c : std::vector<Case>{
             {pathOfLength(104),
              R"(coded("invalid_argument", "computer-use socket path is too long"))"},
             {pathOfLength(200),
              R"(coded("invalid_argument", "computer-use socket path is too long"))"},
             {regular, R"(coded("invalid_argument", "refusing to replace non-socket file at )"
                       R"(computer-use socket path"))"},
             {stale, R"(coded("accessibility_error", "failed to bind computer-use socket: )"
                     R"(Address already in use"))"},
             // Empty: refused like any empty path name, never an abstract socket.
             {"", R"(coded("accessibility_error", "failed to bind computer-use socket: )"
                  R"(No such file or directory"))"},
             {folder.file("no/such/folder/agent.sock"),
              R"(coded("accessibility_error", "failed to bind computer-use socket: )"
              R"(No such file or directory"))"},
         }) {
        SCOPED_TRACE(c.path);
        const auto result = runToEnd(executable("orvik-computer-use-macos"), agent(c.path));
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(afterSimulatedDesktopNote(result.err), startFailure + c.error + "\n");
    }
    EXPECT_EQ(readFile(regular), "keep me");
    EXPECT_TRUE(std::filesystem::is_socket(stale));
    EXPECT_FALSE(std::filesystem::exists(pathOfLength(104)));
}

// Runs a program whose standard error is a pipe that nobody reads any more,
// with SIGPIPE at its default action; its exit status (128 + signal when
// killed).
int runWithClosedStandardError(const std::string& program,
                               const std::vector<std::string>& arguments) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    ::close(ends[0]);
    ChildProcess child(program, arguments,
                       {.descriptors = {{ends[1], STDERR_FILENO}}, .defaultSignals = {SIGPIPE}});
    ::close(ends[1]);
    const auto status = child.waitForExit();
    EXPECT_TRUE(status.has_value()) << program << " did not end";
    return status.value_or(-1);
}

TEST_F(AgentSocketTest, ALineToAClosedStandardErrorDoesNotEndTheProcess) {
    // Binding fails, which writes one line to standard error and ends with 0.
    const auto failing = agent(pathOfLength(104));
    EXPECT_EQ(runWithClosedStandardError(executable("orvik-computer-use-macos"), failing), 0);
    std::vector<std::string> onScene{"--scene", sourceFile("scripts/demo-scene.json"), "--"};
    onScene.insert(onScene.end(), failing.begin(), failing.end());
    EXPECT_EQ(runWithClosedStandardError(executable("orvik-computer-use-sim"), onScene), 0);
}

// A descriptor limit under which the process can open exactly `more`
// descriptors: new ones take the lowest free numbers, which must stay below
// the limit.
rlim_t limitLeavingRoomFor(pid_t pid, int more) {
    std::set<int> open;
    for (const auto& entry :
         std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"))
        open.insert(std::stoi(entry.path().filename().string()));
    int number = 0;
    for (int free = 0; free < more; ++number)
        if (!open.contains(number))
            ++free;
    return static_cast<rlim_t>(number);
}

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

TEST_F(AgentSocketTest, AtTheDescriptorLimitAcceptPausesAndKeepsServingOnceFreed) {
    if (orvik::testing::sanitizerRuntimeNeedsDescriptors)
        GTEST_SKIP() << "the sanitizer runtime cannot run at the descriptor limit";
    const auto path = folder.file("agent.sock");
    ChildProcess provider(executable("orvik-computer-use-macos"), agent(path));
    ASSERT_TRUE(waitForSocketFile(path));
    // Room for exactly two more descriptors: two connections, then EMFILE.
    const rlim_t room = limitLeavingRoomFor(provider.pid(), 2);
    const rlimit limit{room, room};
    ASSERT_EQ(::prlimit(provider.pid(), RLIMIT_NOFILE, &limit, nullptr), 0);
    std::vector<ClientSocket> clients;
    for (int i = 0; i < 3; ++i)
        clients.push_back(connectTo(path)); // the third waits in the listen queue
    const std::string failure = "computer-use socket accept failed: Too many open files\n";
    const auto giveUp = std::chrono::steady_clock::now() + generousWait;
    while (provider.standardError().find(failure) == std::string::npos &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));

    // It keeps trying, a line each time; how often is the listener's own test.
    while (countOf(provider.standardError(), failure) < 2 &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const auto text = afterSimulatedDesktopNote(provider.standardError());
    EXPECT_GE(countOf(text, failure), 2u) << "still reported: " << text.substr(0, 500);
    EXPECT_EQ(countOf(text, failure) * failure.size(), text.size()) << text.substr(0, 500);

    // Freed descriptors let the waiting client in.
    clients[0].close();
    clients[1].close();
    clients[2].send(R"({"id":9,"method":"handshake","token":"socket-test-token"})"
                    "\n");
    const auto reply = clients[2].readLine();
    ASSERT_TRUE(reply.has_value());
    EXPECT_NE(reply->find(R"("id":9)"), std::string::npos);
    EXPECT_TRUE(provider.isRunning());
}

} // namespace
} // namespace orvik::testing
