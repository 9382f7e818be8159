#pragma once

#include "app/actions/action_context.hpp"
#include "app/snapshot/snapshot.hpp"
#include "core/requests/action_requests.hpp"

#include <chrono>
#include <nlohmann/json_fwd.hpp>

namespace orvik::app {

// How long the target gets to read the pasteboard after command-V before the
// previous contents come back; without it a target that reads late would
// paste the restored contents instead of the text.
inline constexpr std::chrono::milliseconds pasteSettleTime{100};

// "pasteText": the text over the selection of the focused element through its
// value; otherwise through the pasteboard with command-V, the pasteboard's
// previous items put back afterwards on every path.
nlohmann::json pasteTextAction(const ActionContext& context, const Snapshot& snapshot,
                               const core::TextRequest& request);

} // namespace orvik::app
