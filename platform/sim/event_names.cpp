#include "sim/event_names.hpp"

#include <array>
#include <utility>

namespace orvik::sim {

using platform::EventKind;
using platform::MouseEventType;

namespace {

constexpr std::array<std::pair<MouseEventType, const char*>, 8> mouseTypeNames{{
    {MouseEventType::leftMouseDown, "leftMouseDown"},
    {MouseEventType::leftMouseUp, "leftMouseUp"},
    {MouseEventType::rightMouseDown, "rightMouseDown"},
    {MouseEventType::rightMouseUp, "rightMouseUp"},
    {MouseEventType::mouseMoved, "mouseMoved"},
    {MouseEventType::leftMouseDragged, "leftMouseDragged"},
    {MouseEventType::otherMouseDown, "otherMouseDown"},
    {MouseEventType::otherMouseUp, "otherMouseUp"},
}};

constexpr const char* keyDownName = "keyDown";
constexpr const char* keyUpName = "keyUp";
constexpr const char* scrollWheelName = "scrollWheel";
constexpr const char* anyEventName = "any";

} // namespace

bool EventMatch::matches(const platform::Event& event) const {
    if (kind && event.kind != *kind)
        return false;
    if (mouseType && (event.kind != EventKind::mouse || event.mouseType != *mouseType))
        return false;
    if (keyDown && (event.kind != EventKind::keyboard || event.keyDown != *keyDown))
        return false;
    return true;
}

std::string eventTypeName(const platform::Event& event) {
    switch (event.kind) {
    case EventKind::keyboard:
        return event.keyDown ? keyDownName : keyUpName;
    case EventKind::scrollWheel:
        return scrollWheelName;
    case EventKind::mouse:
        break;
    }
    for (const auto& [type, name] : mouseTypeNames)
        if (type == event.mouseType)
            return name;
    return "mouseEvent" + std::to_string(static_cast<std::uint32_t>(event.mouseType));
}

std::optional<EventMatch> eventMatchNamed(const std::string& name) {
    if (name == anyEventName)
        return EventMatch{};
    if (name == keyDownName || name == keyUpName)
        return EventMatch{EventKind::keyboard, std::nullopt, name == keyDownName};
    if (name == scrollWheelName)
        return EventMatch{EventKind::scrollWheel, std::nullopt, std::nullopt};
    for (const auto& [type, typeName] : mouseTypeNames)
        if (name == typeName)
            return EventMatch{EventKind::mouse, type, std::nullopt};
    return std::nullopt;
}

} // namespace orvik::sim
