#pragma once

#include "platform/events.hpp"

namespace orvik::platform {

// Synthetic events as plain values: their kind, their source's state and their
// fields. Every backend builds its events with these once it has decided that
// it can create them.

inline Event eventValue(EventKind kind, const EventSource* source) {
    Event event;
    event.kind = kind;
    if (source)
        event.source = source->state();
    return event;
}

inline Event mouseEventValue(const EventSource* source, MouseEventType type, Point location,
                             MouseButton button) {
    Event event = eventValue(EventKind::mouse, source);
    event.mouseType = type;
    event.location = location;
    event.button = button;
    return event;
}

inline Event keyboardEventValue(const EventSource* source, std::uint16_t keyCode, bool keyDown) {
    Event event = eventValue(EventKind::keyboard, source);
    event.keyCode = keyCode;
    event.keyDown = keyDown;
    return event;
}

inline Event scrollWheelEventValue(const EventSource* source, ScrollUnit unit,
                                   std::uint32_t wheelCount, std::int32_t wheel1,
                                   std::int32_t wheel2, std::int32_t wheel3) {
    Event event = eventValue(EventKind::scrollWheel, source);
    event.scrollUnit = unit;
    event.wheelCount = wheelCount;
    event.wheel1 = wheel1;
    event.wheel2 = wheel2;
    event.wheel3 = wheel3;
    return event;
}

} // namespace orvik::platform
