#include "sim/services.hpp"
#include "sim/state.hpp"

#include "platform/event_values.hpp"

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

// Counts one more creation or post and says whether it may succeed under the
// configured limit.
bool countCreation(long& created, const std::optional<long>& limit) {
    if (limit && created >= *limit)
        return false;
    ++created;
    return true;
}

} // namespace

std::shared_ptr<platform::EventSource>
SimEventSynthesis::createSource(platform::EventSourceState state) {
    std::lock_guard lock(desktop_.mutex_);
    if (desktop_.state_->eventFailures.source)
        return nullptr;
    return std::make_shared<SimEventSource>(state);
}

// Counts the creation of an event of one kind and says whether it succeeds
// under the configured limit for that kind.
bool SimEventSynthesis::mayCreate(platform::EventKind kind) {
    std::lock_guard lock(desktop_.mutex_);
    auto& state = *desktop_.state_;
    const auto& failures = state.eventFailures;
    switch (kind) {
    case platform::EventKind::mouse:
        return countCreation(state.mouseEventsCreated, failures.mouseAfter);
    case platform::EventKind::keyboard:
        return countCreation(state.keyboardEventsCreated, failures.keyboardAfter);
    case platform::EventKind::scrollWheel:
        return countCreation(state.scrollEventsCreated, failures.scrollAfter);
    }
    return false;
}

std::optional<Event> SimEventSynthesis::createMouseEvent(const platform::EventSource* source,
                                                         platform::MouseEventType type,
                                                         Point location,
                                                         platform::MouseButton button) {
    if (!mayCreate(platform::EventKind::mouse))
        return std::nullopt;
    return platform::mouseEventValue(source, type, location, button);
}

std::optional<Event> SimEventSynthesis::createKeyboardEvent(const platform::EventSource* source,
                                                            std::uint16_t keyCode, bool keyDown) {
    if (!mayCreate(platform::EventKind::keyboard))
        return std::nullopt;
    return platform::keyboardEventValue(source, keyCode, keyDown);
}

std::optional<Event> SimEventSynthesis::createScrollWheelEvent(
    const platform::EventSource* source, platform::ScrollUnit unit, std::uint32_t wheelCount,
    std::int32_t wheel1, std::int32_t wheel2, std::int32_t wheel3) {
    if (!mayCreate(platform::EventKind::scrollWheel))
        return std::nullopt;
    return platform::scrollWheelEventValue(source, unit, wheelCount, wheel1, wheel2, wheel3);
}

void SimEventSynthesis::post(platform::EventTap tap, const Event& event) {
    record({tap, std::nullopt, event});
}

bool SimEventSynthesis::postToPid(pid_t pid, const Event& event) {
    {
        std::lock_guard lock(desktop_.mutex_);
        auto& state = *desktop_.state_;
        if (!countCreation(state.postsToProcesses, state.eventFailures.postsToProcessesAfter))
            return false;
    }
    record({std::nullopt, pid, event});
    return true;
}

// A posted event goes into the journal, then the desktop reacts to it.
void SimEventSynthesis::record(const PostedEvent& posted) {
    std::lock_guard lock(desktop_.mutex_);
    desktop_.journalLocked(posted);
    desktop_.fireTriggersLocked(posted);
}

} // namespace orvik::sim
