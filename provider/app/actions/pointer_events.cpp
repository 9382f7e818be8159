#include "app/actions/pointer_events.hpp"

#include "app/actions/event_creation_error.hpp"
#include "core/actions/drag_path.hpp"
#include "core/actions/scroll_rules.hpp"

#include <vector>

namespace orvik::app {

namespace {

platform::MouseEventType dragEventType(core::DragEvent::Kind kind) {
    using Kind = core::DragEvent::Kind;
    switch (kind) {
    case Kind::move:
        return platform::MouseEventType::mouseMoved;
    case Kind::buttonDown:
        return platform::MouseEventType::leftMouseDown;
    case Kind::dragged:
        return platform::MouseEventType::leftMouseDragged;
    case Kind::buttonUp:
        break;
    }
    return platform::MouseEventType::leftMouseUp;
}

} // namespace

void scrollWheel(platform::EventSynthesis& events, pid_t pid, Point point,
                 std::string_view direction, double pages) {
    const auto deltas =
        core::ScrollRules::wheelDeltas(direction, core::ScrollRules::wheelLines(pages));
    auto event = events.createScrollWheelEvent(nullptr, platform::ScrollUnit::line, 2,
                                               deltas.vertical, deltas.horizontal, 0);
    if (!event)
        throw eventCreationError("failed to create scroll event");
    event->location = point;
    events.postToPid(pid, *event);
}

void dragPointer(platform::EventSynthesis& events, pid_t pid, Point from, Point to) {
    const auto source = events.createSource(platform::EventSourceState::combinedSession);
    if (!source)
        throw eventCreationError("failed to create event source");
    std::vector<platform::Event> planned;
    for (const auto& step : core::dragPath(from, to)) {
        auto event = events.createMouseEvent(source.get(), dragEventType(step.kind), step.location,
                                             platform::MouseButton::left);
        if (!event)
            throw eventCreationError("failed to create mouse event");
        event->flags = 0;
        planned.push_back(std::move(*event));
    }
    for (const auto& event : planned)
        events.postToPid(pid, event);
}

} // namespace orvik::app
