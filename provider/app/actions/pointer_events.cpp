#include "app/actions/pointer_events.hpp"

#include "app/actions/event_creation_error.hpp"
#include "core/actions/drag_path.hpp"
#include "core/actions/scroll_rules.hpp"

#include <string>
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

// Input the system dropped: another process's window is where it happens.
core::ProviderError inputDropped(std::string_view what, Point point) {
    return core::ProviderError::coded(
        core::ErrorCode::windowNotFocused,
        std::string(what) + " did not reach the application: another application's window is at (" +
            std::to_string(static_cast<long>(point.x)) + ", " +
            std::to_string(static_cast<long>(point.y)) +
            "); bring the application's window to the front, or act on an element by its index");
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
    if (!events.postToPid(pid, *event))
        throw inputDropped("the scroll", point);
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
    if (!events.postToPid(pid, planned.front()))
        throw inputDropped("the drag", planned.front().location);
    for (std::size_t i = 1; i < planned.size(); ++i) {
        if (!events.postToPid(pid, planned[i])) {
            // The button must not stay down: the release goes to the system's
            // stream, wherever the pointer is.
            events.post(platform::EventTap::hid, planned.back());
            throw inputDropped("the drag", planned[i].location);
        }
    }
}

} // namespace orvik::app
