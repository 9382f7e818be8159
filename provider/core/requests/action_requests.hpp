#pragma once

#include "common/geometry.hpp"
#include "core/actions/mouse_button_selection.hpp"
#include "core/input/key_modifier.hpp"
#include "core/params/validated.hpp"
#include "core/wire/json_value.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik::core {

// The arguments of each action, decoded once when the request arrives. An
// argument the request gets wrong is kept as a refusal (Validated) and
// reported only where the action first needs it, after the checks that come
// before it: the application, the window, the element numbers.

// The element numbers any action request may carry, which must still denote
// what the agent saw: "elementIndex", "fromElementIndex", "toElementIndex",
// each absent when it is not a number.
struct RequestedElements {
    Validated<std::optional<std::int64_t>> element;
    Validated<std::optional<std::int64_t>> fromElement;
    Validated<std::optional<std::int64_t>> toElement;
};
RequestedElements decodeRequestedElements(const Params& params);

// "click": the element ("elementIndex") or else the window point ("x", "y").
struct ClickRequest {
    Validated<std::optional<std::int64_t>> element;
    Validated<Point> point;
    // "mouseButton", "clickCount", "modifiers".
    Validated<MouseButtonSelection> button;
    Validated<std::int64_t> count;
    Validated<std::vector<KeyModifier>> modifiers;
};
ClickRequest decodeClickRequest(const Params& params);

// "performSecondaryAction": the element and the action's name ("action").
struct SecondaryActionRequest {
    Validated<std::int64_t> element;
    Validated<std::string> action;
};
SecondaryActionRequest decodeSecondaryActionRequest(const Params& params);

// "setValue": the element and the value as text ("value", which may be
// empty).
struct SetValueRequest {
    Validated<std::int64_t> element;
    Validated<std::string> value;
};
SetValueRequest decodeSetValueRequest(const Params& params);

// "typeText" and "pasteText": the text ("text").
struct TextRequest {
    Validated<std::string> text;
};
TextRequest decodeTextRequest(const Params& params);

// "pressKey" (its "key") and "hotkey" (its "keys"): a key chord.
struct KeyChordRequest {
    Validated<std::string> chord;
};
KeyChordRequest decodePressKeyRequest(const Params& params);
KeyChordRequest decodeHotkeyRequest(const Params& params);

// "scroll": the direction and pages, at the element or else the window point.
struct ScrollRequest {
    Validated<std::string> direction;
    Validated<double> pages;
    Validated<std::optional<std::int64_t>> element;
    Validated<Point> point;
};
ScrollRequest decodeScrollRequest(const Params& params);

// "drag": from one element to another ("fromElementIndex",
// "toElementIndex"), or else between window points ("fromX", "fromY", "toX",
// "toY").
struct DragRequest {
    Validated<std::optional<std::int64_t>> fromElement;
    Validated<std::optional<std::int64_t>> toElement;
    Validated<Point> fromPoint;
    Validated<Point> toPoint;
};
DragRequest decodeDragRequest(const Params& params);

} // namespace orvik::core
