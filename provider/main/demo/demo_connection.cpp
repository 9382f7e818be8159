#include "demo_connection.hpp"

#include "lowlevel/system/write_fully.hpp"

#include <cerrno>
#include <cstring>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace orvik::demo {

namespace {
constexpr auto answerPatience = std::chrono::seconds(20);
}

std::optional<DemoConnection> DemoConnection::open(const std::string& socketPath,
                                                   std::chrono::milliseconds patience) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (socketPath.size() >= sizeof address.sun_path)
        return std::nullopt;
    std::memcpy(address.sun_path, socketPath.data(), socketPath.size());
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (true) {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (descriptor < 0)
            return std::nullopt;
        if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return DemoConnection(descriptor);
        ::close(descriptor);
        if (std::chrono::steady_clock::now() >= giveUp)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

DemoConnection::DemoConnection(DemoConnection&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

DemoConnection::~DemoConnection() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::optional<nlohmann::json> DemoConnection::exchange(const nlohmann::json& request) {
    const std::string line = request.dump() + "\n";
    if (!lowlevel::sendFully(descriptor_, line))
        return std::nullopt;
    std::string answer;
    const auto giveUp = std::chrono::steady_clock::now() + answerPatience;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            giveUp - std::chrono::steady_clock::now());
        pollfd wait{descriptor_, POLLIN, 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0)
            return std::nullopt;
        char byte = 0;
        const auto count = ::read(descriptor_, &byte, 1);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return std::nullopt;
        if (byte == '\n')
            break;
        answer.push_back(byte);
    }
    auto response = nlohmann::json::parse(answer, nullptr, false);
    if (response.is_discarded())
        return std::nullopt;
    return response;
}

} // namespace orvik::demo
