#include "process/process_support.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>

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
        EXPECT_EQ(result.err, startFailure + c.error + "\n");
    }
    EXPECT_EQ(readFile(regular), "keep me");
    EXPECT_TRUE(std::filesystem::is_socket(stale));
    EXPECT_FALSE(std::filesystem::exists(pathOfLength(104)));
}

} // namespace
} // namespace orvik::testing
