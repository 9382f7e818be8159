#pragma once

#include "linux/atspi/service_context.hpp"
#include "platform/value.hpp"

#include <cstdint>
#include <optional>

namespace orvik::linux_desktop {

// How an object's value reads and is written, by its role and interfaces.
enum class ValueKind {
    none,
    text,           // the object's text
    toggleState,    // 1 checked, 2 mixed, 0 otherwise
    tabSelected,    // 1 selected, 0 otherwise
    number,         // the Value interface's current value
    scrollFraction, // the position between minimum and maximum, 0 to 1
    itemName,       // the selected item's name, which the toolkit puts in the object's name;
                    // with an entry, the entry's text
    headingLevel,   // the heading's level
};

ValueKind valueKindOf(AccessibleObject& object);

// A text field or area; an entry is one whose text can be read.
bool isTextField(AccessibleObject& object);
bool isTextEntry(AccessibleObject& object);

// The Value interface's facts of an object.
struct NumberRange {
    double current = 0;
    double minimum = 0;
    double maximum = 0;
    double increment = 0;
};
platform::AXResult<NumberRange> numberRange(AccessibleObject& object);

// The request a read of the value starts with, for reading it ahead; none for
// values read from the states or the name.
std::optional<MethodRequest> valueRequest(AccessibleObject& object);
// The value as a platform value; the object must have a value kind.
platform::AXResult<platform::Value> readElementValue(AccessibleObject& object);
bool isValueSettable(AccessibleObject& object);
// Sets the value of an object whose value is settable.
platform::AXError writeElementValue(AccessibleObject& object, const platform::Value& value);

// The selection or caret as a UTF-16 range, and setting it.
platform::AXResult<platform::Value> readSelectedTextRange(AccessibleObject& object);
platform::AXError writeSelectedTextRange(AccessibleObject& object, const platform::Value& value);

// Selects or deselects the object through its parent's Selection interface.
platform::AXError selectInParent(AccessibleObject& object, bool select);

// The object's frame as its toolkit reports it: on the screen for most, in
// its window for GTK 4 (screenFrame in toolkit_origin.hpp places it on the
// screen); noValue when the toolkit reports none.
platform::AXResult<Rect> reportedFrame(AccessibleObject& object);

} // namespace orvik::linux_desktop
