/*
 * Resolves element numbers against a snapshot and assembles an action's answer. The lookups hand
 * out references and pointers to records the snapshot holds, so callers keep the snapshot alive
 * while using them.
 */
#include "app/actions/action_frame.hpp"

#include "app/snapshot/snapshot_json.hpp"
#include "core/actions/action_metadata.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

const ElementRecord& element(const Snapshot& snapshot, std::int64_t index) {
    const auto found = snapshot.elements.find(index);
    if (found == snapshot.elements.end())
        throw core::elementNotInSnapshot(index, snapshot.app.name);
    return *found->second;
}

const ElementRecord* focusedRecord(const Snapshot& snapshot) {
    if (!snapshot.focusedElementId)
        return nullptr;
    const auto found = snapshot.elements.find(*snapshot.focusedElementId);
    // A focused id without a record gives null instead of throwing as element() does, so callers
    // must check for it.
    return found == snapshot.elements.end() ? nullptr : found->second.get();
}

nlohmann::json renderActionResult(nlohmann::json action, const Snapshot& snapshot,
                                  platform::Screens& screens) {
    action["targetWindowId"] = snapshot.windowId;
    auto result = renderSnapshot(snapshot, screens);
    result["action"] = std::move(action);
    return result;
}

} // namespace orvik::app
