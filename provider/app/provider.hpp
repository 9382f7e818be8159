#pragma once

#include "app/actions/action_context.hpp"
#include "app/provider_services.hpp"
#include "app/snapshot/snapshot.hpp"
#include "core/requests/action_requests.hpp"
#include "core/requests/observation_requests.hpp"
#include "core/snapshot/snapshot_store.hpp"
#include "core/wire/json_value.hpp"
#include "platform/platform.hpp"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik::app {

// The single service object of agent mode. Callers serialise all calls (the
// provider lock), so nothing here locks. Its only state is the snapshot cache.
class Provider {
  public:
    explicit Provider(platform::Platform platform, ProviderServices services = {})
        : platform_(platform), services_(std::move(services)) {}

    // Runs the method named `method` and answers its result object; throws
    // ProviderError for an unknown method or a failing operation.
    nlohmann::json handle(const std::string& method, const core::Params& params);

    // Observes the application and window the request names and remembers
    // the snapshot, without its image, for later requests.
    Snapshot observe(const core::AppStateRequest& request);
    // Observes afresh without a screenshot, after checking that the element
    // numbers of the request still denote what the agent saw in the snapshot
    // it last got for this application or window. The fresh snapshot is
    // remembered even when the check fails.
    Snapshot currentSnapshot(const core::AppStateRequest& request,
                             const core::RequestedElements& elements);

  private:
    using Operation = nlohmann::json (Provider::*)(const core::Params&);
    // Method names, compared exactly, in table order.
    static const std::vector<std::pair<std::string_view, Operation>>& methodTable();

    nlohmann::json handshake(const core::Params& params);
    nlohmann::json listApps(const core::Params& params);
    nlohmann::json listWindows(const core::Params& params);
    nlohmann::json getAppState(const core::Params& params);

    // The actions. Each is one call of act with its decoder and its body.
    nlohmann::json click(const core::Params& params);
    nlohmann::json performSecondaryAction(const core::Params& params);
    nlohmann::json setValue(const core::Params& params);
    nlohmann::json typeText(const core::Params& params);
    nlohmann::json pressKey(const core::Params& params);
    nlohmann::json hotkey(const core::Params& params);
    nlohmann::json pasteText(const core::Params& params);
    nlohmann::json scroll(const core::Params& params);
    nlohmann::json drag(const core::Params& params);

    // An action's own arguments, read from the request, and what it does
    // with them and its starting snapshot: it acts and answers how, as the
    // "action" object.
    template <typename Request> using Decoder = Request (*)(const core::Params&);
    template <typename Request>
    using ActionBody = nlohmann::json (*)(const ActionContext&, const Snapshot&, const Request&);
    // Snapshot, act, observe: the whole of one action, from its request to
    // its answer.
    template <typename Request>
    nlohmann::json act(const core::Params& params, Decoder<Request> decode,
                       ActionBody<Request> body);

    void rememberSnapshot(const core::AppStateRequest& request, const Snapshot& snapshot);

    platform::Platform platform_;
    ProviderServices services_;
    core::SnapshotStore<Snapshot> snapshots_;
};

} // namespace orvik::app
