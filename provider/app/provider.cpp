#include "app/provider.hpp"

#include "app/actions/click_action.hpp"
#include "app/actions/keyboard_actions.hpp"
#include "app/actions/paste_text_action.hpp"
#include "app/actions/pointer_actions.hpp"
#include "app/actions/set_value_action.hpp"
#include "app/apps/app_listing.hpp"
#include "app/apps/app_resolution.hpp"
#include "app/handshake.hpp"
#include "app/snapshot/build_snapshot.hpp"
#include "app/snapshot/element_validation.hpp"
#include "app/snapshot/snapshot_json.hpp"
#include "app/windows/window_listing.hpp"
#include "app/windows/window_recovery.hpp"
#include "core/params/required.hpp"
#include "core/params/snapshot_scope.hpp"
#include "core/params/window_target.hpp"
#include "core/snapshot/snapshot_cache_keys.hpp"
#include "core/wire/provider_error.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

const std::vector<std::pair<std::string_view, Provider::Operation>>& Provider::methodTable() {
    static const std::vector<std::pair<std::string_view, Operation>> table = {
        {"handshake", &Provider::handshake},
        {"listApps", &Provider::listApps},
        {"listWindows", &Provider::listWindows},
        {"getAppState", &Provider::getAppState},
        {"click", &Provider::click},
        {"performSecondaryAction", &Provider::performSecondaryAction},
        {"setValue", &Provider::setValue},
        {"typeText", &Provider::typeText},
        {"pressKey", &Provider::pressKey},
        {"hotkey", &Provider::hotkey},
        {"pasteText", &Provider::pasteText},
        {"scroll", &Provider::scroll},
        {"drag", &Provider::drag},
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

nlohmann::json Provider::getAppState(const core::Params& params) {
    return renderSnapshot(observe(params), platform_.screens);
}

Snapshot Provider::observe(const core::Params& params) {
    const auto query = core::requiredString(params, "app");
    SnapshotRequest request;
    request.windowId = core::requestedWindowId(params);
    request.windowIndex = core::requestedWindowIndex(params);
    const auto app = resolveApp(platform_.workspace, query);
    request.restoreWindow = core::optionalBoolean(params, "restoreWindow").value_or(false);
    if (request.restoreWindow)
        recoverWindow(platform_, *services_.launcher, app, std::nullopt, std::nullopt);
    request.includeScreenshot = !core::optionalBoolean(params, "noScreenshot").value_or(false);
    auto snapshot =
        buildSnapshot(platform_, *services_.launcher, *services_.snapshotIds, app, request);
    rememberSnapshot(query, snapshot, params, request.windowIndex);
    return snapshot;
}

void Provider::rememberSnapshot(const std::string& query, const Snapshot& snapshot,
                                const core::Params& params,
                                std::optional<std::int64_t> windowIndex) {
    const auto keys = core::snapshotStoreKeys(core::snapshotNamespace(params),
                                              {query, snapshot.app.name, snapshot.app.bundleId,
                                               snapshot.app.pid, snapshot.windowId, windowIndex});
    snapshots_.store(keys, withoutImage(snapshot), platform_.clock.now());
}

Snapshot Provider::currentSnapshot(const core::Params& params) {
    snapshots_.prune(platform_.clock.now());
    const auto keys = core::snapshotLookupKeys(params);
    const auto previous = keys ? snapshots_.find(*keys) : nullptr;
    auto fresh = params;
    fresh["noScreenshot"] = core::JSONValue{true};
    auto snapshot = observe(fresh);
    validateRequestedElements(previous.get(), snapshot, params);
    return snapshot;
}

template <typename Body>
nlohmann::json Provider::runAction(const core::Params& params, SnapshotSource source, Body body) {
    return actionResult(params, source, [&](const Snapshot& snapshot) {
        return body(ActionContext{platform_, *services_.launcher, params}, snapshot);
    });
}

nlohmann::json Provider::click(const core::Params& params) {
    return runAction(params, &Provider::currentSnapshot, clickAction);
}

nlohmann::json Provider::performSecondaryAction(const core::Params& params) {
    return runAction(params, &Provider::currentSnapshot, secondaryAction);
}

nlohmann::json Provider::setValue(const core::Params& params) {
    return runAction(params, &Provider::currentSnapshot, setValueAction);
}

nlohmann::json Provider::typeText(const core::Params& params) {
    return runAction(params, &Provider::currentKeyboardSnapshot, typeTextAction);
}

nlohmann::json Provider::pressKey(const core::Params& params) {
    return runAction(params, &Provider::currentKeyboardSnapshot, pressKeyAction);
}

nlohmann::json Provider::hotkey(const core::Params& params) {
    return runAction(params, &Provider::currentKeyboardSnapshot, hotkeyAction);
}

nlohmann::json Provider::pasteText(const core::Params& params) {
    return runAction(params, &Provider::currentKeyboardSnapshot, pasteTextAction);
}

nlohmann::json Provider::scroll(const core::Params& params) {
    return runAction(params, &Provider::currentSnapshot, scrollAction);
}

nlohmann::json Provider::drag(const core::Params& params) {
    return runAction(params, &Provider::currentSnapshot, dragAction);
}

} // namespace orvik::app
