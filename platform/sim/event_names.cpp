#include "sim/event_names.hpp"

#include <array>
#include <utility>

namespace orvik::sim {

using platform::EventKind;
using platform::MouseEventType;

namespace {

constexpr std::array<std::pair<MouseEventType, const char*>, 8> kMouseTypeNames{{
    {MouseEventType::leftMouseDown, "leftMouseDown"},
    {MouseEventType::leftMouseUp, "leftMouseUp"},
    {MouseEventType::rightMouseDown, "rightMouseDown"},
    {MouseEventType::rightMouseUp, "rightMouseUp"},
    {MouseEventType::mouseMoved, "mouseMoved"},
    {MouseEventType::leftMouseDragged, "leftMouseDragged"},
    {MouseEventType::otherMouseDown, "otherMouseDown"},
    {MouseEventType::otherMouseUp, "otherMouseUp"},
}};

constexpr const char* kKeyDown = "keyDown";
constexpr const char* kKeyUp = "keyUp";
constexpr const char* kScrollWheel = "scrollWheel";
constexpr const char* kAny = "any";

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
        return event.keyDown ? kKeyDown : kKeyUp;
    case EventKind::scrollWheel:
        return kScrollWheel;
    case EventKind::mouse:
        break;
    }
    for (const auto& [type, name] : kMouseTypeNames)
        if (type == event.mouseType)
            return name;
    return "mouseEvent" + std::to_string(static_cast<std::uint32_t>(event.mouseType));
}

std::optional<EventMatch> eventMatchNamed(const std::string& name) {
    if (name == kAny)
        return EventMatch{};
    if (name == kKeyDown || name == kKeyUp)
        return EventMatch{EventKind::keyboard, std::nullopt, name == kKeyDown};
    if (name == kScrollWheel)
        return EventMatch{EventKind::scrollWheel, std::nullopt, std::nullopt};
    for (const auto& [type, typeName] : kMouseTypeNames)
        if (name == typeName)
            return EventMatch{EventKind::mouse, type, std::nullopt};
    return std::nullopt;
}

} // namespace orvik::sim
