#pragma once

#include "app/actions/action_context.hpp"
#include "app/snapshot/snapshot.hpp"
#include "core/requests/action_requests.hpp"

#include <nlohmann/json_fwd.hpp>

namespace orvik::app {

// "pressKey": one key chord as synthetic key events, once the snapshot's
// window is the focused one.
nlohmann::json pressKeyAction(const ActionContext& context, const Snapshot& snapshot,
                              const core::KeyChordRequest& request);

// "hotkey": a shortcut. Select-all on a focused text element sets its
// selection through accessibility; anything else is pressed as a chord.
nlohmann::json hotkeyAction(const ActionContext& context, const Snapshot& snapshot,
                            const core::KeyChordRequest& request);

// "typeText": the text over the selection of the focused element through its
// value, or typed as synthetic key events when that entered nothing.
nlohmann::json typeTextAction(const ActionContext& context, const Snapshot& snapshot,
                              const core::TextRequest& request);

} // namespace orvik::app
