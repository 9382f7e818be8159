#pragma once

#include <chrono>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

namespace orvik::demo {

// One client connection to the provider's socket, speaking one JSON object
// per line.
class DemoConnection {
  public:
    // Connects, retrying while the provider is still starting; nothing when
    // the socket does not accept within the time given.
    static std::optional<DemoConnection> open(const std::string& socketPath,
                                              std::chrono::milliseconds patience);
    DemoConnection(DemoConnection&& other) noexcept;
    DemoConnection& operator=(DemoConnection&&) = delete;
    ~DemoConnection();

    // Sends one request and waits for its response line; nothing when the
    // connection ends or no answer comes in time.
    std::optional<nlohmann::json> exchange(const nlohmann::json& request);

  private:
    explicit DemoConnection(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

} // namespace orvik::demo
