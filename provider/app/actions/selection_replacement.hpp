#pragma once

#include "app/snapshot/snapshot.hpp"
#include "core/input/text_input.hpp"
#include "platform/accessibility.hpp"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace orvik::app {

// The element's selection (`ax_attribute::selectedTextRange`) as a range of UTF-16 code
// units, when it reads as one.
std::optional<core::TextRange> selectedTextRange(platform::Accessibility& ax,
                                                 const platform::Element& element);

// Enters `text` over the selection of an editable element through its value,
// then puts the caret after it. The verification object of the answer: the
// value read back as written is verified ("focusedText"); one that reads
// something else, or nothing, took effect differently and is unverified, so
// that the text is never entered a second time. Nothing when the element's
// value is not a settable text, the write is refused or the value still
// reads as before: then nothing was entered and synthetic typing may go on.
std::optional<nlohmann::json> replaceSelection(platform::Accessibility& ax,
                                               const platform::Element& element,
                                               std::string_view text);

// The action metadata of "typeText" or "pasteText" when the snapshot's focused
// element took `text` through `replaceSelection`; nothing when the caller goes
// on with synthetic input.
std::optional<nlohmann::json> enterThroughFocusedSelection(platform::Accessibility& ax,
                                                           const Snapshot& snapshot,
                                                           std::string_view text);

} // namespace orvik::app
