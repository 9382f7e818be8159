#pragma once

#include "app/provider_services.hpp"
#include "app/snapshot/snapshot.hpp"
#include "core/snapshot/snapshot_store.hpp"
#include "core/wire/json_value.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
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

    // Observes the application the request names ("app", "windowId",
    // "windowIndex", "restoreWindow", "noScreenshot") and remembers the
    // snapshot, without its image, for later requests.
    Snapshot observe(const core::Params& params);
    // Observes afresh without a screenshot, after checking that the element
    // numbers of the request still denote what the agent saw in the snapshot
    // it last got for this application or window. The fresh snapshot is
    // remembered even when the check fails.
    Snapshot currentSnapshot(const core::Params& params);
    // The same for keyboard actions.
    Snapshot currentKeyboardSnapshot(const core::Params& params) { return currentSnapshot(params); }

  private:
    using Operation = nlohmann::json (Provider::*)(const core::Params&);
    // Method names, compared exactly, in table order.
    static const std::vector<std::pair<std::string_view, Operation>>& methodTable();

    nlohmann::json handshake(const core::Params& params);
    nlohmann::json listApps(const core::Params& params);
    nlohmann::json listWindows(const core::Params& params);
    nlohmann::json getAppState(const core::Params& params);

    // The actions. Each runs its body inside actionResult.
    nlohmann::json click(const core::Params& params);
    nlohmann::json performSecondaryAction(const core::Params& params);
    nlohmann::json setValue(const core::Params& params);
    nlohmann::json typeText(const core::Params& params);
    nlohmann::json pressKey(const core::Params& params);
    nlohmann::json hotkey(const core::Params& params);
    nlohmann::json pasteText(const core::Params& params);
    nlohmann::json scroll(const core::Params& params);
    nlohmann::json drag(const core::Params& params);

    // What an action's body does with its starting snapshot: it acts and
    // answers how, as the "action" object.
    using ActionBody = std::function<nlohmann::json(const Snapshot&)>;
    using SnapshotSource = Snapshot (Provider::*)(const core::Params&);
    // Takes the starting snapshot from `source`, runs the body and answers
    // with a fresh observation and the body's "action" object. When the
    // requested window is gone afterwards, observes the default window
    // instead and marks the action unverified ("window_changed").
    nlohmann::json actionResult(const core::Params& params, SnapshotSource source,
                                const ActionBody& body);
    // Runs one of the action bodies of app/actions in the frame.
    template <typename Body>
    nlohmann::json runAction(const core::Params& params, SnapshotSource source, Body body);

    void rememberSnapshot(const std::string& query, const Snapshot& snapshot,
                          const core::Params& params, std::optional<std::int64_t> windowIndex);

    platform::Platform platform_;
    ProviderServices services_;
    core::SnapshotStore<Snapshot> snapshots_;
};

} // namespace orvik::app
