#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvik::bench {

using Clock = std::chrono::steady_clock;

// A connected local stream socket spoken to one line at a time. Reads are
// buffered on this side only: the server under test sees ordinary writes.
class LineClient {
  public:
    explicit LineClient(int descriptor) : descriptor_(descriptor) {}
    LineClient(LineClient&& other) noexcept;
    LineClient& operator=(LineClient&&) = delete;
    LineClient(const LineClient&) = delete;
    ~LineClient();

    // Connects to the socket at `path`, retrying until the deadline while the
    // server is still starting; nothing when it never accepts.
    static std::optional<LineClient> connectTo(const std::string& path, Clock::time_point deadline);

    // Gives up ownership of the descriptor (to hand it to another process).
    int release() { return std::exchange(descriptor_, -1); }

    bool send(std::string_view data) const;
    // The next line without its line feed; nothing at end of input, on an
    // error, or when no full line has come by the deadline.
    std::optional<std::string> readLine(Clock::time_point deadline);

  private:
    int descriptor_ = -1;
    std::string buffer_;
};

} // namespace orvik::bench
