#pragma once

#include "common/input_codes.hpp"
#include "platform/geometry.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>

namespace orvik::platform {

// Event-source states, with the event system's own numbers.
enum class EventSourceState : std::int32_t {
    privateState = -1,
    combinedSession = 0,
    hidSystem = 1,
};

enum class MouseEventType : std::uint32_t {
    leftMouseDown = 1,
    leftMouseUp = 2,
    rightMouseDown = 3,
    rightMouseUp = 4,
    mouseMoved = 5,
    leftMouseDragged = 6,
    otherMouseDown = 25,
    otherMouseUp = 26,
};

enum class MouseButton : std::uint32_t {
    left = 0,
    right = 1,
    center = 2,
};

enum class ScrollUnit : std::uint32_t {
    pixel = 0,
    line = 1,
};

// Where a posted event enters the system's event stream.
enum class EventTap : std::uint32_t {
    hid = 0,
    session = 1,
};

// Integer fields of an event, with the event system's own numbers.
namespace event_field {
inline constexpr std::uint32_t mouseClickState = 1;
} // namespace event_field

// Modifier flags, with the event system's own bit values (shared with the
// pure rules that plan key chords).
namespace event_flag = ::orvik::event_flag;

// A source that synthetic events are attributed to.
class EventSource {
  public:
    virtual ~EventSource() = default;
    virtual EventSourceState state() const = 0;
};

enum class EventKind { mouse, keyboard, scrollWheel };

// A synthetic event as created by the event system and adjusted before
// posting. Adjusting an event never fails; only creating one can.
struct Event {
    EventKind kind = EventKind::mouse;
    std::optional<EventSourceState> source;
    // Mouse events.
    MouseEventType mouseType = MouseEventType::mouseMoved;
    MouseButton button = MouseButton::left;
    Point location;
    // Keyboard events.
    std::uint16_t keyCode = 0;
    bool keyDown = false;
    std::u16string unicodeString;
    // Scroll-wheel events.
    ScrollUnit scrollUnit = ScrollUnit::line;
    std::uint32_t wheelCount = 0;
    std::int32_t wheel1 = 0;
    std::int32_t wheel2 = 0;
    std::int32_t wheel3 = 0;
    // Every event.
    std::uint64_t flags = 0;
    std::map<std::uint32_t, std::int64_t> integerFields;

    bool operator==(const Event&) const = default;
};

// Synthesises input: creates sources and events, and posts them either to the
// system's event stream or to one process.
class EventSynthesis {
  public:
    virtual ~EventSynthesis() = default;

    // Null when the source cannot be created.
    virtual std::shared_ptr<EventSource> createSource(EventSourceState state) = 0;
    // Each returns nothing when the event cannot be created. `source` may be null.
    virtual std::optional<Event> createMouseEvent(const EventSource* source, MouseEventType type,
                                                  Point location, MouseButton button) = 0;
    virtual std::optional<Event> createKeyboardEvent(const EventSource* source,
                                                     std::uint16_t keyCode, bool keyDown) = 0;
    virtual std::optional<Event> createScrollWheelEvent(const EventSource* source, ScrollUnit unit,
                                                        std::uint32_t wheelCount,
                                                        std::int32_t wheel1, std::int32_t wheel2,
                                                        std::int32_t wheel3) = 0;

    virtual void post(EventTap tap, const Event& event) = 0;
    // Answers whether the event reached the process: false when the system
    // dropped it (another process's window is where it happens and it
    // cannot reach the process another way).
    virtual bool postToPid(pid_t pid, const Event& event) = 0;
};

} // namespace orvik::platform
