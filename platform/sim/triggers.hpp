#pragma once

#include "sim/event_names.hpp"
#include "sim/model.hpp"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace orvik::sim {

// --- Conditions: what the program does that a trigger counts ---

// A call of one kind on the accessibility service, optionally only on one
// element and with one attribute or action name. Every call counts, whatever
// it answers.
struct CallCondition {
    CallKind kind = CallKind::attributeValue;
    std::optional<ElementId> element;
    std::optional<std::string> name;
};

// An action performed successfully on an element (a refused one does not count).
struct ActionCondition {
    ElementId element;
    std::string action;
};

// A posted event, whether to the system's stream or to one process.
struct EventCondition {
    EventMatch match;
};

// A question whether the window with that window-server number is in front
// and focused, whatever it answers.
struct FrontQueryCondition {
    std::uint32_t window = 0;
};

using TriggerCondition =
    std::variant<CallCondition, ActionCondition, EventCondition, FrontQueryCondition>;

// --- Effects: how the desktop changes when a trigger fires ---

// The attribute takes a new value (an element reference when `elements` is
// given) and reads normally from then on.
struct SetAttributeEffect {
    ElementId element;
    std::string attribute;
    platform::Value value;
    std::optional<ElementRefs> elements;
};

// The application's focused element (`ax_attribute::focusedUIElement`) becomes `element`;
// none leaves the application without one. The system-wide element follows
// when the application is the focused one.
struct FocusElementEffect {
    pid_t pid = 0;
    std::optional<ElementId> element;
};

// The application becomes the focused application and its focused window
// (`ax_attribute::focusedWindow`) becomes `window`; none leaves it without one.
struct FocusWindowEffect {
    pid_t pid = 0;
    std::optional<ElementId> window;
};

// The element goes away: calls on it answer the invalid-element error, it
// leaves every element list that holds it, and attributes that pointed at it
// (a focused element, say) have no value any more.
struct RemoveElementEffect {
    ElementId element;
};

// A window named by its accessibility element, by its window-server number,
// or both. With only the element, the number is its `ax_attribute::windowNumber`.
struct WindowRef {
    std::optional<ElementId> element;
    std::optional<std::uint32_t> number;
};

// The window closes: its window-list entry goes and its element is removed
// as above.
struct RemoveWindowEffect {
    WindowRef window;
};

// The window comes forward: its entry moves to the front of the window list,
// its application becomes the active, frontmost and focused one, and the
// window becomes that application's focused window.
struct RaiseWindowEffect {
    WindowRef window;
};

// The application becomes the active, frontmost and focused one; windows stay
// where they are.
struct FrontmostEffect {
    pid_t pid = 0;
};

using TriggerEffect =
    std::variant<SetAttributeEffect, FocusElementEffect, FocusWindowEffect, RemoveElementEffect,
                 RemoveWindowEffect, RaiseWindowEffect, FrontmostEffect>;

// When the condition has matched `nth` times, the effects run in order, once;
// with `repeat` they run again at every later match. They run at once, under
// the desktop's lock, after the call or post that matched has taken place.
struct Trigger {
    TriggerCondition when;
    std::vector<TriggerEffect> effects;
    long nth = 1;
    bool repeat = false;
};

// A trigger with the number of times its condition has matched so far.
struct ArmedTrigger {
    Trigger trigger;
    long matches = 0;

    // Counts one match; true when the effects run for it.
    bool countMatch() {
        ++matches;
        return matches == trigger.nth || (trigger.repeat && matches > trigger.nth);
    }
};

// Something the program did, as triggers see it.
using TriggerOccurrence = std::variant<CallKey, PerformedAction, PostedEvent, FrontWindowQuery>;

bool conditionMatches(const TriggerCondition& condition, const TriggerOccurrence& occurrence);

} // namespace orvik::sim
