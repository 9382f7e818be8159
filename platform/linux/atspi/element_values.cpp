/*
 * Reads and writes the values of controls, the text selection and the reported frame over AT-SPI.
 * valueKindOf() sorts an object by role and interfaces into a kind, and the request, read,
 * settable and write functions each switch on that kind, so they must stay in step when a kind is
 * added. Text goes through leadingText(), and numbers and scroll positions through numberRange().
 * Selecting is done on the parent, by the object's index in it. Nothing is kept here between
 * calls.
 */
#include "linux/atspi/element_values.hpp"

#include "common/ax_names.hpp"
#include "linux/atspi/actions.hpp"
#include "linux/atspi/embedded_objects.hpp"
#include "linux/atspi/text_offsets.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace orvik::linux_desktop {

using platform::AXError;
using platform::AXResult;
using platform::Value;

namespace {

AXResult<Value> failedValue(AXError error) {
    return AXResult<Value>::failed(error);
}

AXResult<std::string> leadingText(AccessibleObject& object) {
    auto text = ask<std::string>(object.bus(), textRequest(object.ref()));
    // A failed call or a text with content is final; only an empty answer is doubtful and worth a
    // second question.
    if (!text.succeeded() || !text.value()->empty()) {
        return text;
    }
    // Gecko answers nothing when asked past the end of its text: it is asked
    // again up to its length.
    const auto count = property<std::int32_t>(object.bus(), object.ref(), atspi_name::textInterface,
                                              atspi_name::characterCountProperty);
    // A count of zero confirms that the text is empty. A count that cannot be read does not turn
    // the empty answer into an error either.
    if (!count.succeeded() || *count.value() <= 0) {
        return text;
    }
    return ask<std::string>(object.bus(), textRequest(object.ref(), *count.value()));
}

// Static text as it reads, the links embedded in it (inside a web
// paragraph, where they stay children of their own) by name. A field's text is
// kept as the toolkit has it: its offsets must stay those of the toolkit.
AXResult<std::string> readingText(AccessibleObject& object) {
    auto text = leadingText(object);
    // Most texts have no embedded objects and return here, before the role and the children are
    // asked for.
    if (!text.succeeded() || text.value()->find(embeddedObjectCharacter) == std::string::npos) {
        return text;
    }
    const auto& names = object.roleNames();
    const auto& kids = object.children();
    // A field leaves here with its placeholder characters in place. Static text whose children
    // cannot be read does too: the raw text is better than an error.
    if (!names.succeeded() || names.value()->role != ax_role::staticText || !kids.succeeded()) {
        return text;
    }
    // Only a link reads as words of the text; other embedded objects (a
    // label holding a check box, a field) have lines of their own. Chromium
    // also gives the runs of text between them as children, which the
    // text holds as they are.
    std::vector<std::string> kidNames;
    for (const auto& kid : *kids.value()) {
        AccessibleObject kidObject = object.related(kid);
        if (const auto& kidNumber = kidObject.role();
            kidNumber.succeeded() && *kidNumber.value() == ATSPI_ROLE_STATIC) {
            // Skipped without an entry, because a run of plain text has no placeholder character;
            // an entry for it would shift the names after it onto the wrong placeholders.
            continue;
        }
        const auto& kidRole = kidObject.roleNames();
        const auto& name = kidObject.name();
        const bool reads = kidRole.succeeded() && kidRole.value()->role == ax_role::link;
        // Every other child gets an entry, if only an empty one, to keep its place in the order. A
        // paragraph with a link named "Help" and then a check box gives "Help" and an empty
        // string, one for each placeholder.
        kidNames.push_back(reads && name.succeeded() ? *name.value() : std::string());
    }
    return AXResult<std::string>::ok(withEmbeddedObjectNames(*text.value(), kidNames));
}

AXResult<double> valueProperty(AccessibleObject& object, const char* name) {
    return property<double>(object.bus(), object.ref(), atspi_name::valueInterface, name);
}

} // namespace

// All four facts with one call where the toolkit answers GetAll for the
// interface (GTK does), else one call each.
AXResult<NumberRange> numberRange(AccessibleObject& object) {
    // Filled through the table of names and slots below, which both ways of reading share, so a
    // property added there is read by either.
    NumberRange range;
    const std::pair<const char*, double*> facts[] = {
        {atspi_name::currentValueProperty, &range.current},
        {atspi_name::minimumValueProperty, &range.minimum},
        {atspi_name::maximumValueProperty, &range.maximum},
        {atspi_name::minimumIncrementProperty, &range.increment}};
    const auto all =
        ask<std::map<std::string, double>>(object.bus(), numberRangeRequest(object.ref()));
    // An answer that lacks even one of the four is not used in part: all are then read one by one,
    // so that a missing property shows up as an error and not as a zero.
    if (all.succeeded() && std::all_of(std::begin(facts), std::end(facts), [&](const auto& fact) {
            return all.value()->contains(fact.first);
        })) {
        for (const auto& [name, slot] : facts) {
            *slot = all.value()->at(name);
        }
        return AXResult<NumberRange>::ok(range);
    }
    for (const auto& [name, slot] : facts) {
        auto read = valueProperty(object, name);
        // The first failure ends the read; a range with only some of its facts is never returned.
        if (!read.succeeded()) {
            return AXResult<NumberRange>::failed(read.error());
        }
        *slot = *read.value();
    }
    return AXResult<NumberRange>::ok(range);
}

namespace {

bool isWhole(double number) {
    // Infinity and NaN are turned down first. The limit lies just under 2 to the power of 53, up
    // to which a double holds each integer exactly, so the cast in numberValue() loses nothing.
    return std::isfinite(number) && std::trunc(number) == number &&
           std::abs(number) < 9.0e15; // exactly representable as an integer
}

// A whole-numbered control reads as an integer, as its platform counterpart does.
Value numberValue(const NumberRange& range) {
    // The bounds and the step are tested as well as the current value, so that the type does not
    // change as the control moves: a slider from 0 to 1 in steps of 0.1 reads as a double at 1.0
    // too, while one from 0 to 100 in steps of 1 reads as an integer.
    if (isWhole(range.current) && isWhole(range.minimum) && isWhole(range.maximum) &&
        isWhole(range.increment)) {
        return Value(static_cast<std::int64_t>(range.current));
    }
    return Value(range.current);
}

// A flag counts as 1 or 0, so true can be written to a check box or a tab just as 1 can.
std::optional<double> numberOf(const Value& value) {
    if (auto flag = value.boolean()) {
        return *flag ? 1.0 : 0.0;
    }
    return value.number();
}

AXResult<std::int32_t> indexInParent(AccessibleObject& object) {
    return callObject<std::int32_t>(object.bus(), object.ref(), atspi_name::accessibleInterface,
                                    atspi_name::getIndexInParent);
}

} // namespace

// Goes by role alone; isTextEntry() also needs the Text interface, without which there is no
// selection or caret to ask for.
bool isTextField(AccessibleObject& object) {
    const auto& names = object.roleNames();
    return names.succeeded() &&
           (names.value()->role == ax_role::textField || names.value()->role == ax_role::textArea);
}

bool isTextEntry(AccessibleObject& object) {
    return isTextField(object) && object.hasInterface(atspi_name::textInterface);
}

// The toolkit's role number decides first, since it tells apart controls with the same kind of
// value. Only roles not named in the switch are sorted by their accessibility role. An unreadable
// role gives none, and readElementValue() then looks for the real error.
ValueKind valueKindOf(AccessibleObject& object) {
    const auto& role = object.role();
    const auto& names = object.roleNames();
    if (!role.succeeded() || !names.succeeded()) {
        return ValueKind::none;
    }
    switch (*role.value()) {
    case ATSPI_ROLE_CHECK_BOX:
    case ATSPI_ROLE_TOGGLE_BUTTON:
    case ATSPI_ROLE_RADIO_BUTTON:
    case ATSPI_ROLE_CHECK_MENU_ITEM:
    case ATSPI_ROLE_RADIO_MENU_ITEM:
        return ValueKind::toggleState;
    case ATSPI_ROLE_PAGE_TAB:
        return ValueKind::tabSelected;
    case ATSPI_ROLE_SCROLL_BAR:
        // Without the Value interface there is no range to read, so such a scroll bar has no value
        // rather than one that fails on each read.
        return object.hasInterface(atspi_name::valueInterface) ? ValueKind::scrollFraction
                                                               : ValueKind::none;
    case ATSPI_ROLE_SLIDER:
    case ATSPI_ROLE_DIAL:
    case ATSPI_ROLE_PROGRESS_BAR:
    case ATSPI_ROLE_LEVEL_BAR:
    case ATSPI_ROLE_SPIN_BUTTON:
        return object.hasInterface(atspi_name::valueInterface) ? ValueKind::number
                                                               : ValueKind::none;
    case ATSPI_ROLE_HEADING:
        return ValueKind::headingLevel;
    default:
        break;
    }
    const auto& role_ = names.value()->role;
    if (role_ == ax_role::popUpButton || role_ == ax_role::comboBox) {
        return ValueKind::itemName;
    }
    if ((role_ == ax_role::textField || role_ == ax_role::textArea ||
         role_ == ax_role::staticText) &&
        object.hasInterface(atspi_name::textInterface)) {
        return ValueKind::text;
    }
    return ValueKind::none;
}

// Gives the request that readElementValue() opens with for this kind. The two must agree: a
// request that the read does not make itself would fetch something it does not use.
std::optional<MethodRequest> valueRequest(AccessibleObject& object) {
    switch (valueKindOf(object)) {
    case ValueKind::text:
        return textRequest(object.ref());
    case ValueKind::number:
    case ValueKind::scrollFraction:
        return numberRangeRequest(object.ref());
    case ValueKind::headingLevel:
        return attributesRequest(object.ref());
    // These are read from the object's states, its name or a child field, so there is no value
    // request of their own to give.
    case ValueKind::toggleState:
    case ValueKind::tabSelected:
    case ValueKind::itemName:
    case ValueKind::none:
        break;
    }
    return std::nullopt;
}

AXResult<Value> readElementValue(AccessibleObject& object) {
    switch (valueKindOf(object)) {
    case ValueKind::text: {
        auto text = readingText(object);
        return text.succeeded() ? AXResult<Value>::ok(Value(*std::move(text).value()))
                                : failedValue(text.error());
    }
    case ValueKind::toggleState: {
        const auto& states = object.states();
        if (!states.succeeded()) {
            return failedValue(states.error());
        }
        // Checked wins when a toolkit sets both states: 1 is on, 2 is mixed and 0 is off.
        const int state = states.value()->has(ATSPI_STATE_CHECKED)         ? 1
                          : states.value()->has(ATSPI_STATE_INDETERMINATE) ? 2
                                                                           : 0;
        return AXResult<Value>::ok(Value(state));
    }
    case ValueKind::tabSelected: {
        const auto& states = object.states();
        return states.succeeded()
                   ? AXResult<Value>::ok(Value(states.value()->has(ATSPI_STATE_SELECTED) ? 1 : 0))
                   : failedValue(states.error());
    }
    case ValueKind::number: {
        auto range = numberRange(object);
        return range.succeeded() ? AXResult<Value>::ok(numberValue(*range.value()))
                                 : failedValue(range.error());
    }
    case ValueKind::scrollFraction: {
        auto range = numberRange(object);
        if (!range.succeeded()) {
            return failedValue(range.error());
        }
        const double span = range.value()->maximum - range.value()->minimum;
        // The position as a share of the way: a bar from 0 to 200 standing at 50 reads 0.25. A bar
        // with no room to move has a span of 0 and reads 0.0, which avoids a division by zero.
        return AXResult<Value>::ok(
            Value(span > 0 ? (range.value()->current - range.value()->minimum) / span : 0.0));
    }
    case ValueKind::itemName: {
        // A combo box one can type into shows what its field holds, which need not be one of its
        // items; the others show the chosen item as their name.
        if (const auto entry = object.editableTextChild()) {
            AccessibleObject field = object.related(*entry);
            auto text = leadingText(field);
            return text.succeeded() ? AXResult<Value>::ok(Value(*std::move(text).value()))
                                    : failedValue(text.error());
        }
        const auto& name = object.name();
        return name.succeeded() ? AXResult<Value>::ok(Value(*name.value()))
                                : failedValue(name.error());
    }
    case ValueKind::headingLevel: {
        auto attributes =
            ask<std::map<std::string, std::string>>(object.bus(), attributesRequest(object.ref()));
        if (!attributes.succeeded()) {
            return failedValue(attributes.error());
        }
        auto level = attributes.value()->find(atspi_name::levelAttribute);
        if (level == attributes.value()->end()) {
            return failedValue(AXError::noValue);
        }
        // The level arrives as text. std::stoll throws when it does not start with a number or is
        // too large, and both are answered as no value.
        try {
            return AXResult<Value>::ok(Value(std::int64_t{std::stoll(level->second)}));
        } catch (const std::exception&) {
            return failedValue(AXError::noValue);
        }
    }
    case ValueKind::none:
        break;
    }
    // The kind is also none when the role could not be read, so the states are asked to tell a
    // gone object from a live one without a value.
    const auto& states = object.states();
    return failedValue(states.succeeded() ? AXError::attributeUnsupported : states.error());
}

bool isValueSettable(AccessibleObject& object) {
    switch (valueKindOf(object)) {
    case ValueKind::text:
        // The state says whether the text may be changed now, the interface whether there is a
        // call to change it; a read-only field may have the interface without the state.
        return object.hasState(ATSPI_STATE_EDITABLE) &&
               object.hasInterface(atspi_name::editableTextInterface);
    case ValueKind::toggleState:
        // A toggle is changed by pressing it, so it needs the Action interface rather than the
        // Value one.
        return object.hasInterface(atspi_name::actionInterface);
    case ValueKind::tabSelected:
        return true;
    case ValueKind::number: {
        // Progress and level bars show a value; only controls take one.
        const auto& role = object.role();
        return role.succeeded() && *role.value() != ATSPI_ROLE_PROGRESS_BAR &&
               *role.value() != ATSPI_ROLE_LEVEL_BAR;
    }
    case ValueKind::scrollFraction:
        return true;
    case ValueKind::itemName:
    case ValueKind::headingLevel:
    case ValueKind::none:
        return false;
    }
    return false;
}

AXError writeElementValue(AccessibleObject& object, const Value& value) {
    const ValueKind kind = valueKindOf(object);
    if (kind == ValueKind::text) {
        const auto* text = value.string();
        if (!text) {
            return AXError::illegalArgument;
        }
        // Replaces the whole contents, not just the selection. A call that goes through but
        // answers false still counts as a failure.
        return answeredTrue(callObject<bool>(object.bus(), object.ref(),
                                             atspi_name::editableTextInterface,
                                             atspi_name::setTextContents, *text));
    }
    // Every kind but text takes a number or a flag, so anything else is refused before the kind is
    // looked at.
    const auto number = numberOf(value);
    if (!number) {
        return AXError::illegalArgument;
    }
    switch (kind) {
    case ValueKind::toggleState: {
        const bool wanted = *number != 0;
        // A press flips the state instead of setting it. Writing 1 to a box that is already
        // checked would clear it, so nothing is sent when the state is as wanted.
        if (object.hasState(ATSPI_STATE_CHECKED) == wanted) {
            return AXError::success;
        }
        return performToolkitAction(object, ax_action::press);
    }
    case ValueKind::tabSelected:
        return selectInParent(object, *number != 0);
    case ValueKind::number:
        return setProperty(object.bus(), object.ref(), atspi_name::valueInterface,
                           atspi_name::currentValueProperty, *number);
    case ValueKind::scrollFraction: {
        auto range = numberRange(object);
        if (!range.succeeded()) {
            return range.error();
        }
        // The reverse of the read: on a bar from 10 to 210, 0.25 becomes 10 + 0.25 * 200 = 60.
        const double target =
            range.value()->minimum + *number * (range.value()->maximum - range.value()->minimum);
        return setProperty(object.bus(), object.ref(), atspi_name::valueInterface,
                           atspi_name::currentValueProperty, target);
    }
    default:
        return AXError::attributeUnsupported;
    }
}

AXResult<Value> readSelectedTextRange(AccessibleObject& object) {
    // The text itself is needed because the toolkit counts in characters while the answer counts
    // in UTF-16 units; the two differ as soon as a character takes two units, as most emoji do.
    auto text = leadingText(object);
    if (!text.succeeded()) {
        return failedValue(text.error());
    }
    auto selection = callObject<std::pair<std::int32_t, std::int32_t>>(
        object.bus(), object.ref(), atspi_name::textInterface, atspi_name::getSelection,
        std::int32_t{0});
    // Equal ends mean that nothing is selected, and some objects fail the call instead; both go on
    // to the caret.
    if (selection.succeeded() && selection.value()->first != selection.value()->second) {
        // A selection made backwards may be reported with its ends swapped: 7 and 3 become 3 and
        // 7.
        const auto [start, end] = std::minmax(selection.value()->first, selection.value()->second);
        return AXResult<Value>::ok(Value(utf16Range(*text.value(), start, end)));
    }
    auto caret = property<std::int32_t>(object.bus(), object.ref(), atspi_name::textInterface,
                                        atspi_name::caretOffsetProperty);
    if (!caret.succeeded()) {
        return failedValue(caret.error());
    }
    // A caret without a selection is an empty range at its place, which writeSelectedTextRange()
    // in turn writes as a caret.
    return AXResult<Value>::ok(Value(utf16Range(*text.value(), *caret.value(), *caret.value())));
}

AXError writeSelectedTextRange(AccessibleObject& object, const Value& value) {
    const auto* range = value.get<platform::Range>();
    // Negative parts are refused before any call is made to the application.
    if (!range || range->location < 0 || range->length < 0) {
        return AXError::illegalArgument;
    }
    auto text = leadingText(object);
    if (!text.succeeded()) {
        return text.error();
    }
    // Turns the UTF-16 range back into the toolkit's character offsets, against the text as it is
    // now.
    const auto [start, end] = characterSpan(*text.value(), *range);
    const auto first = static_cast<std::int32_t>(start);
    const auto last = static_cast<std::int32_t>(end);
    auto& bus = object.bus();
    const auto& ref = object.ref();
    // An empty range moves the caret. The test is made on the converted offsets, which are what
    // the toolkit will see.
    if (first == last) {
        return answeredTrue(callObject<bool>(bus, ref, atspi_name::textInterface,
                                             atspi_name::setCaretOffset, first));
    }
    // GTK refuses to move a selection that does not exist; it takes a new one.
    auto count =
        callObject<std::int32_t>(bus, ref, atspi_name::textInterface, atspi_name::getNSelections);
    // A count that cannot be read is treated like none, and a new selection is added.
    if (count.succeeded() && *count.value() > 0) {
        return answeredTrue(callObject<bool>(bus, ref, atspi_name::textInterface,
                                             atspi_name::setSelection, std::int32_t{0}, first,
                                             last));
    }
    return answeredTrue(callObject<bool>(bus, ref, atspi_name::textInterface,
                                         atspi_name::addSelection, first, last));
}

// AT-SPI selects through the container: the parent's Selection interface is called with this
// object's index. The answer is false, and so a failure, when the parent does not take the change.
AXError selectInParent(AccessibleObject& object, bool select) {
    const auto& parent = object.parent();
    if (!parent.succeeded()) {
        return parent.error();
    }
    const auto index = indexInParent(object);
    if (!index.succeeded()) {
        return index.error();
    }
    return answeredTrue(callObject<bool>(
        object.bus(), *parent.value(), atspi_name::selectionInterface,
        select ? atspi_name::selectChild : atspi_name::deselectChild, *index.value()));
}

AXResult<Rect> reportedFrame(AccessibleObject& object) {
    // Fails with the toolkit's error when there are no extents at all, and with noValue when there
    // are some that describe no place on the screen. A width or height of 0 is still a frame.
    const auto& extents = object.screenExtents();
    if (!extents.succeeded()) {
        return AXResult<Rect>::failed(extents.error());
    }
    const auto& [x, y, width, height] = *extents.value();
    // Closed menus sit at the smallest integer, notebook tabs report -1 sizes: no frame.
    if (x == std::numeric_limits<std::int32_t>::min() || width < 0 || height < 0) {
        return AXResult<Rect>::failed(AXError::noValue);
    }
    return AXResult<Rect>::ok(Rect{static_cast<double>(x), static_cast<double>(y),
                                   static_cast<double>(width), static_cast<double>(height)});
}

} // namespace orvik::linux_desktop
