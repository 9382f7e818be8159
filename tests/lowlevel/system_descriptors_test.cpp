#include "lowlevel/system/unique_fd.hpp"
#include "lowlevel/system/wake_event.hpp"
#include "lowlevel/system/write_fully.hpp"

#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace orvik::lowlevel {
namespace {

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

struct Pipe {
    UniqueFd readEnd, writeEnd;
};

Pipe openPipe(int flags = O_CLOEXEC) {
    int ends[2];
    EXPECT_EQ(::pipe2(ends, flags), 0);
    return {UniqueFd(ends[0]), UniqueFd(ends[1])};
}

std::string readAll(int descriptor) {
    std::string text;
    char buffer[65536];
    ssize_t count;
    while ((count = ::read(descriptor, buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<std::size_t>(count));
    return text;
}

// More than a pipe holds at once, so the write is cut into partial writes
// that a reader on another thread makes room for.
TEST(WriteFully, WritesEveryByteThroughAFullPipe) {
    auto [readEnd, writeEnd] = openPipe();
    const std::string data(1 << 20, 'x');
    std::string received;
    std::thread reader([&received, descriptor = readEnd.get()] { received = readAll(descriptor); });
    EXPECT_TRUE(writeFully(writeEnd.get(), data));
    writeEnd = UniqueFd();
    reader.join();
    EXPECT_EQ(received, data);
}

TEST(WriteFully, RepeatsInterruptedAndShortWritesAndStopsAtAFailure) {
    // Each call writes one byte, after an interruption every second time.
    std::string written;
    int calls = 0;
    auto oneByteAtATime = [&](const char* bytes, std::size_t) -> ssize_t {
        if (++calls % 2 == 1) {
            errno = EINTR;
            return -1;
        }
        written.push_back(*bytes);
        return 1;
    };
    EXPECT_TRUE(writeFully("abc", oneByteAtATime));
    EXPECT_EQ(written, "abc");

    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    UniqueFd ours(ends[0]);
    UniqueFd(ends[1]).close();
    // With no peer left the write fails (EPIPE, without the signal).
    EXPECT_FALSE(sendFully(ours.get(), "lost"));
    auto nothingWritten = [](const char*, std::size_t) -> ssize_t { return 0; };
    EXPECT_FALSE(writeFully("stuck", nothingWritten));
}

bool isReadable(int descriptor) {
    pollfd wait{descriptor, POLLIN, 0};
    return ::poll(&wait, 1, 0) == 1;
}

TEST(WakeEvent, IsReadableFromASignalUntilDrained) {
    const WakeEvent wake;
    ASSERT_TRUE(wake.isOpen()) << wake.error().message();
    EXPECT_FALSE(isReadable(wake.descriptor()));
    wake.signal();
    wake.signal();
    EXPECT_TRUE(isReadable(wake.descriptor()));
    wake.drain();
    EXPECT_FALSE(isReadable(wake.descriptor())) << "one drain takes every signal";
    EXPECT_NE(::fcntl(wake.descriptor(), F_GETFD) & FD_CLOEXEC, 0);
}

} // namespace
} // namespace orvik::lowlevel
