#include "app/actions/action_frame.hpp"
#include "app/provider.hpp"
#include "core/actions/action_metadata.hpp"
#include "core/wire/provider_error.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

// The frame of every action: the starting snapshot (whose failures, element
// checks included, are the action's), the body, and a fresh observation for
// the answer. When that observation finds the requested window gone, the
// action has still happened: the answer then shows the application's default
// window and says that the effect could not be checked there.
nlohmann::json Provider::actionResult(const core::Params& params, SnapshotSource source,
                                      const ActionBody& body) {
    const Snapshot start = (this->*source)(params);
    nlohmann::json action = body(start);
    std::optional<core::Params> retry;
    try {
        const Snapshot observed = observe(params);
        return renderActionResult(std::move(action), observed, platform_.screens);
    } catch (const core::ProviderError& error) {
        retry = core::windowChangedRetryParams(params, error.code());
        if (!retry)
            throw;
    }
    core::markWindowChanged(action);
    const Snapshot observed = observe(*retry);
    return renderActionResult(std::move(action), observed, platform_.screens);
}

} // namespace orvik::app
