#include "app/provider.hpp"

#include "app/actions/action_frame.hpp"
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
#include "app/snapshot/window_readings_held.hpp"
#include "app/windows/window_listing.hpp"
#include "app/windows/window_recovery.hpp"
#include "core/actions/action_metadata.hpp"
#include "core/snapshot/snapshot_cache_keys.hpp"
#include "core/wire/provider_error.hpp"

#include <nlohmann/json.hpp>
#include <optional>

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
    return listWindowsResult(platform_, core::decodeListWindowsRequest(params));
}

nlohmann::json Provider::getAppState(const core::Params& params) {
    return renderSnapshot(observe(core::decodeAppStateRequest(params)), platform_.screens);
}

Snapshot Provider::observe(const core::AppStateRequest& request) {
    const WindowReadingsHeld held(platform_.windowServer);
    const auto app = resolveApp(platform_.workspace, request.app);
    if (request.restoreWindow)
        recoverWindow(platform_, *services_.launcher, app, std::nullopt, std::nullopt);
    auto snapshot = buildSnapshot(
        platform_, {*services_.launcher, *services_.snapshotIds, *services_.pngEncoder}, app,
        request);
    rememberSnapshot(request, snapshot);
    return snapshot;
}

void Provider::rememberSnapshot(const core::AppStateRequest& request, const Snapshot& snapshot) {
    const auto keys = core::snapshotStoreKeys(
        request.snapshotNamespace, {request.app, snapshot.app.name, snapshot.app.bundleId,
                                    snapshot.app.pid, snapshot.windowId, request.windowIndex});
    snapshots_.store(keys, withoutImage(snapshot), platform_.clock.now());
}

Snapshot Provider::currentSnapshot(const core::AppStateRequest& request,
                                   const core::RequestedElements& elements) {
    snapshots_.prune(platform_.clock.now());
    const auto previous = snapshots_.find(core::snapshotLookupKeys(request));
    auto fresh = request;
    fresh.includeScreenshot = false;
    auto snapshot = observe(fresh);
    validateRequestedElements(previous.get(), snapshot, elements);
    return snapshot;
}

// The whole request is decoded first, but each refusal is reported in a
// fixed order: the application and window (while decoding), the starting
// snapshot's failures, the element numbers' check, then the action's own
// arguments where the body first needs them. When the observation for the
// answer finds the requested window gone, the action has still happened:
// the answer then shows the application's default window and says that the
// effect could not be checked there.
template <typename Request>
nlohmann::json Provider::act(const core::Params& params, Decoder<Request> decode,
                             ActionBody<Request> body) {
    const auto request = core::decodeAppStateRequest(params);
    const auto elements = core::decodeRequestedElements(params);
    const Request arguments = decode(params);

    const Snapshot start = currentSnapshot(request, elements);
    nlohmann::json action = body(
        ActionContext{platform_, *services_.launcher, request.restoreWindow}, start, arguments);

    std::optional<core::AppStateRequest> retry;
    try {
        const Snapshot observed = observe(request);
        return renderActionResult(std::move(action), observed, platform_.screens);
    } catch (const core::ProviderError& error) {
        retry = core::windowChangedRetry(request, error.code());
        if (!retry)
            throw;
    }
    core::markWindowChanged(action);
    const Snapshot observed = observe(*retry);
    return renderActionResult(std::move(action), observed, platform_.screens);
}

nlohmann::json Provider::click(const core::Params& params) {
    return act(params, core::decodeClickRequest, clickAction);
}

nlohmann::json Provider::performSecondaryAction(const core::Params& params) {
    return act(params, core::decodeSecondaryActionRequest, secondaryAction);
}

nlohmann::json Provider::setValue(const core::Params& params) {
    return act(params, core::decodeSetValueRequest, setValueAction);
}

nlohmann::json Provider::typeText(const core::Params& params) {
    return act(params, core::decodeTextRequest, typeTextAction);
}

nlohmann::json Provider::pressKey(const core::Params& params) {
    return act(params, core::decodePressKeyRequest, pressKeyAction);
}

nlohmann::json Provider::hotkey(const core::Params& params) {
    return act(params, core::decodeHotkeyRequest, hotkeyAction);
}

nlohmann::json Provider::pasteText(const core::Params& params) {
    return act(params, core::decodeTextRequest, pasteTextAction);
}

nlohmann::json Provider::scroll(const core::Params& params) {
    return act(params, core::decodeScrollRequest, scrollAction);
}

nlohmann::json Provider::drag(const core::Params& params) {
    return act(params, core::decodeDragRequest, dragAction);
}

} // namespace orvik::app
