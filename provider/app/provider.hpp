#pragma once

#include "core/wire/json_value.hpp"
#include "platform/platform.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik::app {

// The single service object of agent mode. Callers serialise all calls (the
// provider lock), so nothing here locks.
class Provider {
  public:
    explicit Provider(platform::Platform platform) : platform_(platform) {}

    // Runs the method named `method` and answers its result object; throws
    // ProviderError for an unknown method or a failing operation.
    nlohmann::json handle(const std::string& method, const core::Params& params);

  private:
    using Operation = nlohmann::json (Provider::*)(const core::Params&);
    // Method names, compared exactly, in table order.
    static const std::vector<std::pair<std::string_view, Operation>>& methodTable();

    nlohmann::json handshake(const core::Params& params);
    nlohmann::json listApps(const core::Params& params);
    nlohmann::json listWindows(const core::Params& params);

    platform::Platform platform_;
};

} // namespace orvik::app
