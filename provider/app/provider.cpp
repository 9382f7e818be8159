#include "app/provider.hpp"

#include "app/handshake.hpp"
#include "core/wire/provider_error.hpp"

namespace orvik::app {

const std::vector<std::pair<std::string_view, Provider::Operation>>& Provider::methodTable() {
    static const std::vector<std::pair<std::string_view, Operation>> table = {
        {"handshake", &Provider::handshake},
    };
    return table;
}

nlohmann::json Provider::handle(const std::string& method, const core::Params& params) {
    for (const auto& [name, operation] : methodTable())
        if (name == method)
            return (this->*operation)(params);
    throw core::ProviderError::coded("invalid_argument", "unknown method '" + method + "'");
}

nlohmann::json Provider::handshake(const core::Params&) {
    return handshakeResult();
}

} // namespace orvik::app
