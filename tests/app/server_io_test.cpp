#include "app/server/line_reader.hpp"
#include "lowlevel/system/write_fully.hpp"
#include "support/socket_pair.hpp"

#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace orvik::app {
namespace {

// The server's end of a connection and its client.
struct ConnectionTest : ::testing::Test {
    orvik::testing::SocketPair sockets;
    int server = sockets.connection.fd();
    orvik::testing::ClientSocket& client = sockets.peer;
};

using ServerLineReader = ConnectionTest;
using ServerWriteAll = ConnectionTest;

TEST_F(ServerLineReader, ReadsLinesWithoutConsumingWhatFollows) {
    const std::string bytes = "first\nsecond\r\n\nthird-without-feed";
    ASSERT_EQ(::write(client.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    EXPECT_EQ(readRequestLine(server), "first");
    // Nothing beyond the line feed was read: the rest is still in the socket.
    char peek[6];
    ASSERT_EQ(::recv(server, peek, sizeof peek, MSG_PEEK), 6);
    EXPECT_EQ(std::string(peek, 6), "second");
    EXPECT_EQ(readRequestLine(server), "second\r");
    EXPECT_EQ(readRequestLine(server), "");
    ::shutdown(client.fd(), SHUT_WR);
    EXPECT_EQ(readRequestLine(server), "third-without-feed");
    EXPECT_EQ(readRequestLine(server), std::nullopt);
}

TEST_F(ServerLineReader, LongLinesArriveWholeAndStopAtTheirLineFeed) {
    const std::string longLine(200 * 1024, 'x'); // several peeks' worth
    std::thread writer([&] {
        const std::string bytes = longLine + "\nnext";
        std::string_view rest = bytes;
        while (!rest.empty()) {
            const auto written = ::write(client.fd(), rest.data(), rest.size());
            if (written <= 0)
                return;
            rest.remove_prefix(static_cast<std::size_t>(written));
        }
    });
    EXPECT_EQ(readRequestLine(server), longLine);
    writer.join();
    char peek[4];
    ASSERT_EQ(::recv(server, peek, sizeof peek, MSG_PEEK), 4);
    EXPECT_EQ(std::string(peek, 4), "next");
}

TEST_F(ServerLineReader, ALineLongerThanTheLimitEndsTheConnection) {
    const std::string bytes = "0123456789\n0123456789A\n";
    ASSERT_EQ(::write(client.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    EXPECT_EQ(readRequestLine(server, 10), "0123456789") << "exactly at the limit";
    EXPECT_EQ(readRequestLine(server, 10), std::nullopt);
    // Also without a line feed in sight.
    ASSERT_EQ(::write(client.fd(), "0123456789AB", 12), 12);
    EXPECT_EQ(readRequestLine(server, 10), std::nullopt);
}

TEST_F(ServerLineReader, ReadErrorDropsThePartialLine) {
    ASSERT_EQ(::write(client.fd(), "partial", 7), 7);
    // A peer that closes with data it never read resets the connection,
    // which the reader sees as an error once the queued bytes are consumed.
    ASSERT_EQ(::write(server, "x", 1), 1);
    client.close();
    EXPECT_EQ(readRequestLine(server), std::nullopt);
}

TEST_F(ServerLineReader, EndOfInputAfterBytesEndsTheLine) {
    ASSERT_EQ(::write(client.fd(), "partial", 7), 7);
    client.close();
    EXPECT_EQ(readRequestLine(server), "partial");
    EXPECT_EQ(readRequestLine(server), std::nullopt);
}

TEST_F(ServerWriteAll, WritesEverythingEvenWhenTheReaderIsSlow) {
    const std::string big(1 << 20, 'x');
    std::string received;
    std::thread reader([&] {
        char chunk[65536];
        while (received.size() < big.size()) {
            const auto count = ::read(client.fd(), chunk, sizeof chunk);
            if (count <= 0)
                return;
            received.append(chunk, static_cast<std::size_t>(count));
        }
    });
    EXPECT_TRUE(lowlevel::sendFully(server, big));
    reader.join();
    EXPECT_EQ(received, big);
    EXPECT_TRUE(lowlevel::sendFully(server, ""));
}

TEST_F(ServerWriteAll, APeerThatHasGoneIsAFailureNotASignal) {
    client.close();
    // Without protection the first write here would raise SIGPIPE and end
    // the test process.
    EXPECT_FALSE(lowlevel::sendFully(server, "{\"id\":1}"));
    EXPECT_FALSE(lowlevel::sendFully(server, "\n"));
    EXPECT_FALSE(lowlevel::sendFully(-1, "x"));
}

} // namespace
} // namespace orvik::app
