#include "app/actions/synthetic_click.hpp"

#include "app/actions/click_recipient.hpp"
#include "app/actions/event_creation_error.hpp"

namespace orvik::app {

namespace {

namespace delivery = core::SyntheticMouseClickDelivery;
using platform::MouseEventType;

MouseEventType eventType(const delivery::Step& step, core::MouseButtonSelection button) {
    using Kind = delivery::Step::Kind;
    if (step.kind == Kind::move)
        return MouseEventType::mouseMoved;
    const bool down = step.kind == Kind::buttonDown;
    switch (button) {
    case core::MouseButtonSelection::left:
        return down ? MouseEventType::leftMouseDown : MouseEventType::leftMouseUp;
    case core::MouseButtonSelection::right:
        return down ? MouseEventType::rightMouseDown : MouseEventType::rightMouseUp;
    case core::MouseButtonSelection::middle:
        break;
    }
    return down ? MouseEventType::otherMouseDown : MouseEventType::otherMouseUp;
}

platform::MouseButton buttonNumber(core::MouseButtonSelection button) {
    switch (button) {
    case core::MouseButtonSelection::left:
        return platform::MouseButton::left;
    case core::MouseButtonSelection::right:
        return platform::MouseButton::right;
    case core::MouseButtonSelection::middle:
        break;
    }
    return platform::MouseButton::center;
}

} // namespace

void syntheticClick(platform::Platform& platform, const Snapshot& snapshot, Point point,
                    core::MouseButtonSelection button, std::int64_t clickCount,
                    const std::vector<core::KeyModifier>& modifiers) {
    auto& events = platform.events;
    const auto source = events.createSource(platform::EventSourceState::combinedSession);
    if (!source)
        throw eventCreationError("failed to create event source");
    std::uint64_t flags = 0;
    for (const auto& modifier : modifiers)
        flags |= modifier.flag;

    const delivery::Recipient target{snapshot.app.pid, snapshot.windowId};
    auto makeEvent = [&](const delivery::Step& step) {
        auto event = events.createMouseEvent(source.get(), eventType(step, button), point,
                                             buttonNumber(button));
        if (!event)
            throw eventCreationError("failed to create mouse event");
        event->flags = flags;
        if (const auto state = delivery::clickState(step); state && *state > 0)
            event->integerFields[platform::event_field::mouseClickState] = *state;
        return *event;
    };
    const auto failure = delivery::deliver(
        clickCount, target, ClickRecipientObserver(platform, target, point), makeEvent,
        [&](const platform::Event& event) { events.post(platform::EventTap::hid, event); },
        [&](std::chrono::microseconds pause) { platform.clock.sleep(pause); });
    if (failure)
        throw delivery::fenceFailureError(*failure);
}

} // namespace orvik::app
