#include "app/provider.hpp"

#include "app/apps/app_listing.hpp"
#include "app/handshake.hpp"
#include "app/windows/window_listing.hpp"
#include "core/wire/provider_error.hpp"

namespace orvik::app {

const std::vector<std::pair<std::string_view, Provider::Operation>>& Provider::methodTable() {
    static const std::vector<std::pair<std::string_view, Operation>> table = {
        {"handshake", &Provider::handshake},
        {"listApps", &Provider::listApps},
        {"listWindows", &Provider::listWindows},
    };
    return table;
}

nlohmann::json Provider::handle(const std::string& method, const core::Params& params) {
    for (const auto& [name, operation] : methodTable())
        if (name == method)
            return (this->*operation)(params);
    throw core::ProviderError::coded(core::ErrorCode::invalidArgument,
                                     "unknown method '" + method + "'");
}

nlohmann::json Provider::handshake(const core::Params&) {
    return handshakeResult();
}

// Its parameters are ignored.
nlohmann::json Provider::listApps(const core::Params&) {
    return listAppsResult(platform_.workspace);
}

nlohmann::json Provider::listWindows(const core::Params& params) {
    return listWindowsResult(platform_, params);
}

} // namespace orvik::app
