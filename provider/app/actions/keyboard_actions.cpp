#include "app/actions/keyboard_actions.hpp"

#include "app/actions/action_frame.hpp"
#include "app/actions/key_events.hpp"
#include "app/actions/secure_text.hpp"
#include "app/actions/selection_replacement.hpp"
#include "app/actions/target_window_focus.hpp"
#include "app/windows/ax_attributes.hpp"
#include "common/ax_names.hpp"
#include "core/actions/action_metadata.hpp"
#include "core/input/key_map.hpp"
#include "core/input/text_input.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

namespace {

nlohmann::json syntheticInput(std::string_view actionName) {
    return core::actionMetadata(
        "synthetic", std::string(actionName), std::nullopt,
        core::unverifiedAction("synthetic_input", std::nullopt, std::nullopt));
}

void requireFocus(const ActionContext& context, const Snapshot& snapshot) {
    requireTargetWindowFocused(context.platform.accessibility, snapshot,
                               context.restoreWindowRequested);
}

// Selects all of the focused element's text through its selection range; the
// verification object when the selection was set, nothing when it could not
// be.
std::optional<nlohmann::json> selectAllText(platform::Accessibility& ax,
                                            const platform::Element& element) {
    const auto value = rawStringAttribute(ax, element, ax_attribute::value);
    if (!value)
        return std::nullopt;
    const auto whole = core::TextInput::wholeRange(*value);
    if (ax.setAttributeValue(element, ax_attribute::selectedTextRange,
                             platform::Range{whole.location, whole.length}) !=
        platform::AXError::success)
        return std::nullopt;
    const auto now = rawStringAttribute(ax, element, ax_attribute::value);
    const auto selection = selectedTextRange(ax, element);
    if (now && selection && *selection == core::TextInput::wholeRange(*now))
        return core::verifiedAction("selection", std::nullopt, shownTextPreview(ax, element, *now));
    return core::unverifiedAction("provider_unavailable", std::nullopt, std::nullopt);
}

} // namespace

nlohmann::json pressKeyAction(const ActionContext& context, const Snapshot& snapshot,
                              const core::KeyChordRequest& request) {
    requireFocus(context, snapshot);
    pressKey(context.platform.events, request.chord.orThrow());
    return syntheticInput("pressKey");
}

nlohmann::json hotkeyAction(const ActionContext& context, const Snapshot& snapshot,
                            const core::KeyChordRequest& request) {
    const auto keys = request.chord.orThrow();
    const auto* focused = focusedRecord(snapshot);
    if (focused && core::KeyMap::isSelectAllHotkey(keys)) {
        if (auto verification = selectAllText(context.platform.accessibility, focused->element))
            return core::actionMetadata("accessibility", std::string(ax_action::selectAll),
                                        std::nullopt, std::move(verification));
    }
    requireFocus(context, snapshot);
    pressKey(context.platform.events, keys);
    return syntheticInput("hotkey");
}

nlohmann::json typeTextAction(const ActionContext& context, const Snapshot& snapshot,
                              const core::TextRequest& request) {
    const auto text = request.text.orThrow();
    if (auto entered = enterThroughFocusedSelection(context.platform.accessibility, snapshot, text))
        return *entered;
    requireFocus(context, snapshot);
    typeText(context.platform.events, text);
    return syntheticInput("typeText");
}

} // namespace orvik::app
