#include "process/process_support.hpp"
#include "support/sidecar_helper.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

namespace orvik::testing {
namespace {

using nlohmann::json;

const std::string token = "Session-Token-123";

std::string line(const json& request) {
    return request.dump() + "\n";
}
json request(int id, const std::string& method,
             const std::optional<std::string>& withToken = token) {
    json r = {{"id", id}, {"method", method}};
    if (withToken)
        r["token"] = *withToken;
    return r;
}
json errorReply(int id, const std::string& code, const std::string& message) {
    return {{"id", id}, {"ok", false}, {"error", {{"code", code}, {"message", message}}}};
}
const std::string peerError = "computer-use agent peer is not authorized";
const std::string tokenError = "invalid computer-use agent token";

// The provider on the simulated desktop, with this test process listed as
// the host application, so that a SidecarHelper child passes the host check.
struct AgentSessionTest : ::testing::Test {
    TemporaryFolder folder;
    std::string socketPath = folder.file("agent.sock");
    std::string tokenPath = folder.file("token");
    std::unique_ptr<ChildProcess> provider;

    void SetUp() override {
        writeFile(tokenPath, token + "\n");
        provider = launch(socketPath);
        ASSERT_TRUE(waitForSocketFile(socketPath));
    }

    // A further provider on its own socket path, for tests that need a fresh
    // session each time.
    std::unique_ptr<ChildProcess> launch(const std::string& path) {
        return std::make_unique<ChildProcess>(
            executable("orvik-computer-use-sim"),
            std::vector<std::string>{"--scene", sourceFile("scripts/demo-scene.json"), "--trust",
                                     std::to_string(::getpid()) + "=app.orviktenzel.desktop", "--",
                                     "--agent", path, "--token-file", tokenPath});
    }
    std::string sessionPath(int session) const {
        return folder.file("session-" + std::to_string(session) + ".sock");
    }

    json exchange(ClientSocket& client, const std::string& bytes) {
        client.send(bytes);
        const auto reply = client.readLine();
        return reply ? json::parse(*reply) : json("no reply");
    }
};

TEST_F(AgentSessionTest, AuthorizedSidecarGetsTheHandshakeAndItsHangupEndsTheProcess) {
    SidecarHelper sidecar;
    auto connections = sidecar.connect(socketPath);
    const auto reply = exchange(connections[0], line(request(41, "handshake")));
    EXPECT_EQ(reply["id"], 41);
    EXPECT_EQ(reply["ok"], true);
    EXPECT_EQ(reply["result"]["provider"], "orvik-computer-use-macos");
    EXPECT_EQ(reply["result"]["protocolVersion"], 1);
    EXPECT_EQ(exchange(connections[0], line(request(42, "Handshake"))),
              errorReply(42, "invalid_argument", "unknown method 'Handshake'"));
    EXPECT_EQ(exchange(connections[0], line(request(43, "handshake", "session-token-123"))),
              errorReply(43, "permission_denied", tokenError));
    EXPECT_TRUE(provider->isRunning());
    connections[0].close();
    EXPECT_EQ(provider->waitForExit(), 0);
    EXPECT_EQ(provider->standardError(), "");
    EXPECT_TRUE(std::filesystem::is_socket(socketPath)) << "the socket file stays";
}

TEST_F(AgentSessionTest, TerminateIsAnsweredBeforeTheProcessEndsWithStatusZero) {
    // Ending the process must never overtake the reply: 50 sessions in a row.
    SidecarHelper sidecar;
    for (int session = 0; session < 50; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        const auto path = sessionPath(session);
        auto process = launch(path);
        auto connections = sidecar.connect(path);
        connections[0].send(line(request(7, "terminate")));
        EXPECT_EQ(json::parse(connections[0].readLine().value_or("null")),
                  json({{"id", 7}, {"ok", true}, {"result", {{"ok", true}}}}));
        EXPECT_EQ(process->waitForExit(), 0);
    }
}

TEST_F(AgentSessionTest, ASoleOwnerThatHalfClosesGetsItsLastReply) {
    // Send the last request, shut down the sending side, read the reply: the
    // process must not end before that reply is out. 20 sessions in a row.
    SidecarHelper sidecar;
    for (int session = 0; session < 20; ++session) {
        SCOPED_TRACE("session " + std::to_string(session));
        const auto path = sessionPath(session);
        auto process = launch(path);
        auto connections = sidecar.connect(path);
        connections[0].send(line(request(3, "listApps")));
        connections[0].shutdownSending();
        auto reply = json::parse(connections[0].readLine().value_or("null"));
        EXPECT_EQ(reply["id"], 3);
        EXPECT_EQ(reply["ok"], true);
        EXPECT_TRUE(connections[0].waitForEndOfInput());
        EXPECT_EQ(process->waitForExit(), 0);
    }
}

TEST_F(AgentSessionTest, UnauthorizedPeersAreAnsweredButNeverRegistered) {
    {
        auto stranger = connectTo(socketPath); // this test process: no sidecar marker
        EXPECT_EQ(exchange(stranger, line(request(1, "handshake"))),
                  errorReply(1, "permission_denied", peerError));
        EXPECT_EQ(exchange(stranger, line(request(2, "handshake", "wrong"))),
                  errorReply(2, "permission_denied", tokenError));
        EXPECT_EQ(exchange(stranger, line(request(3, "handshake", std::nullopt))),
                  errorReply(3, "permission_denied", tokenError));
        EXPECT_EQ(exchange(stranger, line(request(4, "terminate"))),
                  errorReply(4, "permission_denied", peerError));
        SidecarHelper unmarked(SidecarHelper::CommandLine::withoutSidecarMarker);
        auto child = unmarked.connect(socketPath);
        EXPECT_EQ(exchange(child[0], line(request(5, "handshake"))),
                  errorReply(5, "permission_denied", peerError));
    }
    // Had either registered, its hang-up would have closed the session.
    SidecarHelper sidecar;
    auto connections = sidecar.connect(socketPath);
    EXPECT_EQ(exchange(connections[0], line(request(6, "handshake")))["ok"], true);
    EXPECT_TRUE(provider->isRunning());
}

TEST_F(AgentSessionTest, FramingOfRequestLines) {
    auto client = connectTo(socketPath);
    // Lines that do not decode get no reply and the connection goes on.
    client.send("not json\n"
                "\n"
                "[1,2]\n"
                R"({"id":"1","method":"handshake"})"
                "\n"
                R"({"id":1.5,"method":"handshake"})"
                "\n"
                R"({"method":"handshake"})"
                "\n"
                R"({"id":1,"method":"handshake","params":[1]})"
                "\n"
                R"({"id":1,"method":"handshake","token":5})"
                "\n");
    // Two requests in one write are answered in order.
    client.send(line(request(10, "handshake", "x")) + line(request(11, "handshake")));
    EXPECT_EQ(json::parse(client.readLine().value_or("null"))["id"], 10);
    EXPECT_EQ(json::parse(client.readLine().value_or("null"))["id"], 11);
    // A carriage return before the line feed is harmless.
    EXPECT_EQ(exchange(client, request(12, "handshake").dump() + "\r\n")["id"], 12);

    // A last request without a line feed, then a half-close, is still answered.
    client.send(request(13, "handshake").dump());
    client.shutdownSending();
    EXPECT_EQ(json::parse(client.readLine().value_or("null")),
              errorReply(13, "permission_denied", peerError));
    EXPECT_TRUE(client.waitForEndOfInput());
}

TEST_F(AgentSessionTest, InvalidUtf8EndsTheConnectionWithoutAReply) {
    auto client = connectTo(socketPath);
    client.send("{\"id\":1,\"method\":\"handshake\",\"token\":\"\xff\"}\n" +
                line(request(2, "handshake")));
    std::string unexpected;
    EXPECT_TRUE(client.waitForEndOfInput(&unexpected));
    EXPECT_EQ(unexpected, "");
    // Only that connection ended.
    auto next = connectTo(socketPath);
    EXPECT_EQ(exchange(next, line(request(3, "handshake")))["id"], 3);
}

TEST_F(AgentSessionTest, LinesWithANulByteOrAnIdOutOfRangeAreDropped) {
    auto client = connectTo(socketPath);
    client.send(request(1, "handshake").dump() + std::string("\0garbage\n", 9));
    client.send(R"({"id":-9223372036854775809,"method":"handshake","token":")" + token + "\"}\n");
    // The first reply is to the next request: the lines above got none.
    EXPECT_EQ(exchange(client, line(request(3, "handshake")))["id"], 3);
}

TEST_F(AgentSessionTest, ALineBeyondTheLimitEndsOnlyItsConnectionWithoutAReply) {
    auto client = connectTo(socketPath);
    const std::string mebibyte(std::size_t{1} << 20, ' ');
    try {
        for (int i = 0; i < 70; ++i)
            client.send(mebibyte);
    } catch (const std::runtime_error&) {
        // The server stopped reading and closed the connection.
    }
    std::string unexpected;
    EXPECT_TRUE(client.waitForEndOfInput(&unexpected));
    EXPECT_EQ(unexpected, "");
    auto next = connectTo(socketPath);
    EXPECT_EQ(exchange(next, line(request(4, "handshake")))["id"], 4);
    EXPECT_TRUE(provider->isRunning());
}

// The peak resident memory of a process, in KiB.
long peakResidentKiB(pid_t pid) {
    std::istringstream status(readFile("/proc/" + std::to_string(pid) + "/status"));
    for (std::string field; status >> field;)
        if (field == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    return -1;
}

TEST_F(AgentSessionTest, AStrangersHugeParametersCostNoMoreThanTheirBytes) {
    auto client = connectTo(socketPath);
    EXPECT_EQ(exchange(client, line(request(1, "handshake")))["id"], 1);
    const long before = peakResidentKiB(provider->pid());
    // 4 MiB of empty objects: decoded, each would cost some sixty times its
    // three bytes. This peer is no sidecar, so only the checks' part is read.
    std::string params = R"({"a":[)";
    for (int i = 0; i < (4 << 20) / 3; ++i)
        params += "{},";
    params += "{}]}";
    const auto reply = exchange(client, R"({"id":2,"method":"handshake","token":")" + token +
                                            R"(","params":)" + params + "}\n");
    EXPECT_EQ(reply, errorReply(2, "permission_denied", peerError));
    const long growth = peakResidentKiB(provider->pid()) - before;
#if defined(__SANITIZE_THREAD__)
    // The thread sanitizer keeps shadow memory for every byte the process
    // touches, and it counts as resident; decoded, the line would still cost
    // several times this bound.
    constexpr long allowedKiB = 3 * 64 * 1024;
#else
    constexpr long allowedKiB = 64 * 1024;
#endif
    EXPECT_LT(growth, allowedKiB) << "KiB";
}

TEST_F(AgentSessionTest, ClientsThatLeaveBeforeTheirReplyDoNotHurtTheProcess) {
    for (int i = 0; i < 20; ++i) {
        auto client = connectTo(socketPath);
        std::string burst;
        for (int id = 0; id < 50; ++id)
            burst += line(request(id, "handshake"));
        client.send(burst);
    } // closed with replies still being written
    auto client = connectTo(socketPath);
    EXPECT_EQ(exchange(client, line(request(99, "handshake")))["id"], 99);
    EXPECT_TRUE(provider->isRunning());
}

TEST_F(AgentSessionTest, ManyConcurrentClientsEachGetTheirOwnAnswersInOrder) {
    constexpr int clients = 64;
    constexpr int requestsPerClient = 25;
    SidecarHelper sidecar;
    auto connections = sidecar.connect(socketPath, clients);
    std::vector<std::thread> threads;
    std::vector<std::string> problems(clients);
    for (int c = 0; c < clients; ++c)
        threads.emplace_back([&, c] {
            auto& connection = connections[static_cast<std::size_t>(c)];
            // Half the requests are sent in one burst, the rest one by one.
            std::string burst;
            for (int r = 0; r < requestsPerClient / 2; ++r)
                burst += line(request(c * 1000 + r, "handshake"));
            connection.send(burst);
            for (int r = requestsPerClient / 2; r < requestsPerClient; ++r)
                connection.send(line(request(c * 1000 + r, r % 5 ? "handshake" : "unknownMethod")));
            for (int r = 0; r < requestsPerClient; ++r) {
                const auto reply = connection.readLine();
                if (!reply) {
                    problems[static_cast<std::size_t>(c)] = "no reply " + std::to_string(r);
                    return;
                }
                const auto parsed = json::parse(*reply);
                const bool expectOk = r < requestsPerClient / 2 || r % 5 != 0;
                if (parsed["id"] != c * 1000 + r || parsed["ok"] != expectOk) {
                    problems[static_cast<std::size_t>(c)] = "reply " + *reply;
                    return;
                }
            }
        });
    for (auto& thread : threads)
        thread.join();
    for (int c = 0; c < clients; ++c)
        EXPECT_EQ(problems[static_cast<std::size_t>(c)], "") << "client " << c;
    EXPECT_TRUE(provider->isRunning());
}

} // namespace
} // namespace orvik::testing
