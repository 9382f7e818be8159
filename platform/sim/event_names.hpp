#pragma once

#include "platform/events.hpp"

#include <optional>
#include <string>

namespace orvik::sim {

// Which posted events a trigger counts: every event, or those of one kind,
// optionally narrowed to one mouse event type or to key-down or key-up.
struct EventMatch {
    std::optional<platform::EventKind> kind;
    std::optional<platform::MouseEventType> mouseType;
    std::optional<bool> keyDown;

    bool matches(const platform::Event& event) const;
    bool operator==(const EventMatch&) const = default;
};

// The names that scene files and journal descriptions use for event types:
// the mouse event types by their event-system names ("leftMouseDown", ...),
// "keyDown", "keyUp", "scrollWheel", and "any".
std::string eventTypeName(const platform::Event& event);
std::optional<EventMatch> eventMatchNamed(const std::string& name);

} // namespace orvik::sim
