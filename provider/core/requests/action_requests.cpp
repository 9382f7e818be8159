#include "core/requests/action_requests.hpp"

#include "core/actions/action_argument_validation.hpp"
#include "core/actions/click_rules.hpp"
#include "core/input/key_map.hpp"
#include "core/params/required.hpp"

namespace orvik::core {

namespace {

// A window point named by two numbers; x is refused before y.
Validated<Point> windowPoint(const Params& params, std::string_view xKey, std::string_view yKey) {
    const auto x = requiredNumber(params, xKey);
    if (const auto* refused = x.error())
        return *refused;
    const auto y = requiredNumber(params, yKey);
    if (const auto* refused = y.error())
        return *refused;
    return Point{*x.value(), *y.value()};
}

// A non-empty "direction" that names one of the four directions.
Validated<std::string> scrollDirection(const Params& params) {
    const auto direction = requiredString(params, "direction");
    if (const auto* refused = direction.error())
        return *refused;
    return ActionArgumentValidation::scrollDirection(*direction.value());
}

// "value" must be a string; unlike other texts it may be empty.
Validated<std::string> valueText(const Params& params) {
    if (auto value = optionalString(params, "value"))
        return std::move(*value);
    return ActionArgumentValidationError{"missing value"};
}

} // namespace

RequestedElements decodeRequestedElements(const Params& params) {
    return {optionalInteger(params, "elementIndex"), optionalInteger(params, "fromElementIndex"),
            optionalInteger(params, "toElementIndex")};
}

ClickRequest decodeClickRequest(const Params& params) {
    return {optionalInteger(params, "elementIndex"), windowPoint(params, "x", "y"),
            ActionArgumentValidation::mouseButton(optionalString(params, "mouseButton")),
            clickCountArgument(optionalNumber(params, "clickCount")),
            KeyMap::parseModifiers(optionalString(params, "modifiers"))};
}

SecondaryActionRequest decodeSecondaryActionRequest(const Params& params) {
    return {requiredInteger(params, "elementIndex"), requiredString(params, "action")};
}

SetValueRequest decodeSetValueRequest(const Params& params) {
    return {requiredInteger(params, "elementIndex"), valueText(params)};
}

TextRequest decodeTextRequest(const Params& params) {
    return {requiredString(params, "text")};
}

KeyChordRequest decodePressKeyRequest(const Params& params) {
    return {requiredString(params, "key")};
}

KeyChordRequest decodeHotkeyRequest(const Params& params) {
    return {requiredString(params, "keys")};
}

ScrollRequest decodeScrollRequest(const Params& params) {
    return {scrollDirection(params),
            ActionArgumentValidation::positiveNumber(optionalNumber(params, "pages"), 1.0, "pages"),
            optionalInteger(params, "elementIndex"), windowPoint(params, "x", "y")};
}

DragRequest decodeDragRequest(const Params& params) {
    return {optionalInteger(params, "fromElementIndex"), optionalInteger(params, "toElementIndex"),
            windowPoint(params, "fromX", "fromY"), windowPoint(params, "toX", "toY")};
}

} // namespace orvik::core
