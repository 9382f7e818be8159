#include "app/actions/paste_text_action.hpp"

#include "app/actions/action_frame.hpp"
#include "app/actions/key_events.hpp"
#include "app/actions/selection_replacement.hpp"
#include "app/actions/target_window_focus.hpp"
#include "common/ax_names.hpp"
#include "core/actions/action_metadata.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

namespace {

// Puts the text on the pasteboard and presses command-V; the pasteboard's
// items (every type, in order) are put back afterwards, whether or not the
// key events could be posted. An empty pasteboard stays empty.
void pasteThroughPasteboard(platform::Platform& platform, const std::string& text) {
    auto& pasteboard = platform.pasteboard;
    const auto saved = pasteboard.items().value_or(std::vector<platform::PasteboardItem>{});
    const auto restore = [&] {
        pasteboard.clearContents();
        if (!saved.empty())
            pasteboard.writeItems(saved);
    };
    pasteboard.clearContents();
    pasteboard.setString(text, platform::pasteboard_type::string);
    try {
        pressKey(platform.events, "cmd+v");
    } catch (...) {
        restore();
        throw;
    }
    platform.clock.sleep(pasteSettleTime);
    restore();
}

} // namespace

nlohmann::json pasteTextAction(const ActionContext& context, const Snapshot& snapshot,
                               const core::TextRequest& request) {
    const auto text = request.text.orThrow();
    if (auto entered = enterThroughFocusedSelection(context.platform.accessibility, snapshot, text))
        return *entered;
    requireTargetWindowFocused(context.platform.accessibility, snapshot,
                               context.restoreWindowRequested);
    pasteThroughPasteboard(context.platform, text);
    return core::actionMetadata(
        "clipboard", std::string("paste"), std::nullopt,
        core::unverifiedAction("clipboard_paste", std::nullopt, std::nullopt));
}

} // namespace orvik::app
