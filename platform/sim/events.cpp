#include "sim/services.hpp"
#include "sim/state.hpp"

namespace orvik::sim {

using platform::Event;

namespace {

class SimEventSource final : public platform::EventSource {
  public:
    explicit SimEventSource(platform::EventSourceState state) : state_(state) {}
    platform::EventSourceState state() const override { return state_; }

  private:
    platform::EventSourceState state_;
};

// Counts a creation and says whether it may succeed under the configured limit.
bool mayCreate(long& created, const std::optional<long>& limit) {
    if (limit && created >= *limit)
        return false;
    ++created;
    return true;
}

std::optional<platform::EventSourceState> stateOf(const platform::EventSource* source) {
    if (!source)
        return std::nullopt;
    return source->state();
}

} // namespace

std::shared_ptr<platform::EventSource>
SimEventSynthesis::createSource(platform::EventSourceState state) {
    std::lock_guard lock(desktop_.mutex_);
    if (desktop_.state_->eventFailures.source)
        return nullptr;
    return std::make_shared<SimEventSource>(state);
}

// Creates an event of one kind unless the configured limit for that kind is reached.
std::optional<Event> SimEventSynthesis::createEvent(platform::EventKind kind,
                                                    const platform::EventSource* source) {
    std::lock_guard lock(desktop_.mutex_);
    auto& state = *desktop_.state_;
    const auto& failures = state.eventFailures;
    bool created = false;
    switch (kind) {
    case platform::EventKind::mouse:
        created = mayCreate(state.mouseEventsCreated, failures.mouseAfter);
        break;
    case platform::EventKind::keyboard:
        created = mayCreate(state.keyboardEventsCreated, failures.keyboardAfter);
        break;
    case platform::EventKind::scrollWheel:
        created = mayCreate(state.scrollEventsCreated, failures.scrollAfter);
        break;
    }
    if (!created)
        return std::nullopt;
    Event event;
    event.kind = kind;
    event.source = stateOf(source);
    return event;
}

std::optional<Event> SimEventSynthesis::createMouseEvent(const platform::EventSource* source,
                                                         platform::MouseEventType type,
                                                         Point location,
                                                         platform::MouseButton button) {
    auto event = createEvent(platform::EventKind::mouse, source);
    if (event) {
        event->mouseType = type;
        event->location = location;
        event->button = button;
    }
    return event;
}

std::optional<Event> SimEventSynthesis::createKeyboardEvent(const platform::EventSource* source,
                                                            std::uint16_t keyCode, bool keyDown) {
    auto event = createEvent(platform::EventKind::keyboard, source);
    if (event) {
        event->keyCode = keyCode;
        event->keyDown = keyDown;
    }
    return event;
}

std::optional<Event> SimEventSynthesis::createScrollWheelEvent(
    const platform::EventSource* source, platform::ScrollUnit unit, std::uint32_t wheelCount,
    std::int32_t wheel1, std::int32_t wheel2, std::int32_t wheel3) {
    auto event = createEvent(platform::EventKind::scrollWheel, source);
    if (event) {
        event->scrollUnit = unit;
        event->wheelCount = wheelCount;
        event->wheel1 = wheel1;
        event->wheel2 = wheel2;
        event->wheel3 = wheel3;
    }
    return event;
}

void SimEventSynthesis::post(platform::EventTap tap, const Event& event) {
    record({tap, std::nullopt, event});
}

void SimEventSynthesis::postToPid(pid_t pid, const Event& event) {
    record({std::nullopt, pid, event});
}

// A posted event goes into the journal, then the desktop reacts to it.
void SimEventSynthesis::record(const PostedEvent& posted) {
    std::lock_guard lock(desktop_.mutex_);
    desktop_.journalLocked(posted);
    desktop_.fireTriggersLocked(posted);
}

} // namespace orvik::sim
