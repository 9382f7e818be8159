#include "app/actions/selection_replacement.hpp"

#include "app/actions/action_frame.hpp"
#include "app/actions/secure_text.hpp"
#include "app/windows/ax_attributes.hpp"
#include "common/ax_names.hpp"
#include "core/actions/action_metadata.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

namespace {

using core::TextInput::ReadbackOutcome;

bool valueSettable(platform::Accessibility& ax, const platform::Element& element) {
    const auto settable = ax.isAttributeSettable(element, ax_attribute::value);
    return settable.succeeded() && *settable.value();
}

} // namespace

std::optional<core::TextRange> selectedTextRange(platform::Accessibility& ax,
                                                 const platform::Element& element) {
    const auto value = readAttribute(ax, element, ax_attribute::selectedTextRange);
    const auto* range = value ? value->get<platform::Range>() : nullptr;
    if (!range)
        return std::nullopt;
    return core::TextRange{range->location, range->length};
}

std::optional<nlohmann::json> replaceSelection(platform::Accessibility& ax,
                                               const platform::Element& element,
                                               std::string_view text) {
    if (!valueSettable(ax, element))
        return std::nullopt;
    const auto before = rawStringAttribute(ax, element, ax_attribute::value);
    if (!before)
        return std::nullopt;
    const auto replacement =
        core::TextInput::replaceSelection(*before, selectedTextRange(ax, element), text);
    if (ax.setAttributeValue(element, ax_attribute::value, replacement.newValue) !=
        platform::AXError::success)
        return std::nullopt;
    // Where the caret lands is a courtesy; the text is in either way.
    ax.setAttributeValue(element, ax_attribute::selectedTextRange,
                         platform::Range{replacement.caret.location, replacement.caret.length});
    const auto readback = rawStringAttribute(ax, element, ax_attribute::value);
    const std::string expected(text);
    switch (core::TextInput::judgeReadback(*before, replacement.newValue, readback)) {
    case ReadbackOutcome::verified:
        return core::verifiedAction("focusedText", expected,
                                    shownTextPreview(ax, element, replacement.newValue));
    case ReadbackOutcome::unchanged:
        return std::nullopt;
    case ReadbackOutcome::different:
        return core::unverifiedAction("value_mismatch", expected,
                                      shownTextPreview(ax, element, *readback));
    case ReadbackOutcome::unreadable:
        break;
    }
    return core::unverifiedAction("readback_unsupported", expected, std::nullopt);
}

std::optional<nlohmann::json> enterThroughFocusedSelection(platform::Accessibility& ax,
                                                           const Snapshot& snapshot,
                                                           std::string_view text) {
    const auto* focused = focusedRecord(snapshot);
    if (!focused)
        return std::nullopt;
    auto verification = replaceSelection(ax, focused->element, text);
    if (!verification)
        return std::nullopt;
    return core::actionMetadata("accessibility", std::string(ax_action::replaceSelection),
                                std::nullopt, std::move(verification));
}

} // namespace orvik::app
