#include "common/ax_names.hpp"

#include "nodes/attribute_node_reader.hpp"
#include "sim/call_scope.hpp"
#include "sim/services.hpp"
#include "sim/state.hpp"

#include <algorithm>
#include <functional>

namespace orvik::sim {

using platform::AXError;
using platform::AXResult;
using platform::Element;
using platform::Value;

namespace {

// What the service answers for an element it cannot use: one that went away
// is invalid; one it never knew cannot be reached.
AXError unusableElementError(const SimElement* element) {
    return element ? AXError::invalidUIElement : AXError::cannotComplete;
}

bool unusable(const SimElement* element) {
    return !element || element->gone;
}

std::optional<Rect> frameOf(const SimElement& element) {
    auto position = element.attributes.find(ax_attribute::position);
    auto size = element.attributes.find(ax_attribute::size);
    if (position == element.attributes.end() || size == element.attributes.end())
        return {};
    auto point = position->second.value.get<Point>();
    auto extent = size->second.value.get<Size>();
    if (!point || !extent)
        return {};
    return Rect{point->x, point->y, extent->width, extent->height};
}

bool contains(const Rect& rect, Point point) {
    return point.x >= rect.x && point.y >= rect.y && point.x < rect.x + rect.width &&
           point.y < rect.y + rect.height;
}

} // namespace

bool SimAccessibility::isProcessTrusted() {
    std::lock_guard lock(desktop_.mutex_);
    return desktop_.state_->accessibilityGrant.check();
}

bool SimAccessibility::isProcessTrustedWithPrompt(bool) {
    return isProcessTrusted();
}

void SimAccessibility::limitCallsUntil(std::optional<platform::Clock::Duration> deadline) {
    std::lock_guard lock(desktop_.mutex_);
    desktop_.state_->callsDeadline = deadline;
}

// The simulated desktop is the one the program was first written for, and
// gives that desktop's advice.
std::string SimAccessibility::adviceFor(platform::AccessibilityTrouble trouble) {
    switch (trouble) {
    case platform::AccessibilityTrouble::untrusted:
        return "Run `orvik computer permissions` or open Settings > Computer Use, grant "
               "Accessibility to OrvikTenzel Computer Use, then retry.";
    case platform::AccessibilityTrouble::readsBlocked:
        return "macOS Accessibility may need OrvikTenzel Computer Use toggled off and on again "
               "in System Settings.";
    }
    return {};
}

Element SimAccessibility::systemWideElement() {
    std::lock_guard lock(desktop_.mutex_);
    return desktop_.handleLocked(systemWideId);
}

Element SimAccessibility::applicationElement(pid_t pid) {
    std::lock_guard lock(desktop_.mutex_);
    return desktop_.handleLocked(applicationElementId(pid));
}

AXResult<std::vector<std::string>> SimAccessibility::attributeNames(const Element& element) {
    SimDesktop::CallScope call(desktop_, element, CallKind::attributeNames, {});
    SimElement* sim = call.element();
    if (unusable(sim))
        return AXResult<std::vector<std::string>>::failed(unusableElementError(sim));
    if (sim->attributeNamesError != AXError::success)
        return AXResult<std::vector<std::string>>::failed(sim->attributeNamesError);
    if (sim->advertisedNames)
        return AXResult<std::vector<std::string>>::ok(*sim->advertisedNames);
    std::vector<std::string> names;
    for (const auto& [name, attribute] : sim->attributes)
        names.push_back(name);
    return AXResult<std::vector<std::string>>::ok(std::move(names));
}

AXResult<Value> SimAccessibility::attributeValue(const Element& element, const std::string& name) {
    SimDesktop::CallScope call(desktop_, element, CallKind::attributeValue, name);
    SimElement* sim = call.element();
    if (unusable(sim))
        return AXResult<Value>::failed(unusableElementError(sim));
    auto attribute = sim->attributes.find(name);
    if (attribute == sim->attributes.end())
        return AXResult<Value>::failed(AXError::attributeUnsupported);
    if (attribute->second.readError != AXError::success)
        return AXResult<Value>::failed(attribute->second.readError);
    return AXResult<Value>::ok(desktop_.readValueLocked(attribute->second));
}

AXResult<bool> SimAccessibility::isAttributeSettable(const Element& element,
                                                     const std::string& name) {
    SimDesktop::CallScope call(desktop_, element, CallKind::isSettable, name);
    SimElement* sim = call.element();
    if (unusable(sim))
        return AXResult<bool>::failed(unusableElementError(sim));
    auto attribute = sim->attributes.find(name);
    if (attribute == sim->attributes.end())
        return AXResult<bool>::failed(AXError::attributeUnsupported);
    return AXResult<bool>::ok(attribute->second.settable);
}

AXError SimAccessibility::setAttributeValue(const Element& element, const std::string& name,
                                            const Value& value) {
    SimDesktop::CallScope call(desktop_, element, CallKind::setValue, name);
    SimElement* sim = call.element();
    if (unusable(sim))
        return unusableElementError(sim);
    auto attribute = sim->attributes.find(name);
    if (attribute == sim->attributes.end() || !attribute->second.settable)
        return AXError::attributeUnsupported;
    if (attribute->second.writeError != AXError::success)
        return attribute->second.writeError;
    auto& stored = attribute->second;
    // The write is accepted; what the attribute holds afterwards may differ.
    auto kept =
        stored.readBack ? valueAfterWrite(*stored.readBack, value) : std::optional<Value>(value);
    if (kept) {
        if (auto target = kept->element()) {
            stored.elements = ElementRefs{{elementIdOf(*target)}, true};
        } else {
            stored.elements.reset();
            stored.value = *kept;
        }
        stored.readError = AXError::success;
    }
    desktop_.journalLocked(AttributeWrite{sim->id, name, value});
    return AXError::success;
}

// The whole list read as attributeValue reads it (and counted as such), then sliced.
AXResult<std::vector<Element>> SimAccessibility::attributeValues(const Element& element,
                                                                 const std::string& name,
                                                                 std::size_t index,
                                                                 std::size_t maxCount) {
    auto value = attributeValue(element, name);
    if (!value.succeeded())
        return AXResult<std::vector<Element>>::failed(value.error());
    const auto* list = value.value()->elements();
    if (!list)
        return AXResult<std::vector<Element>>::failed(AXError::illegalArgument);
    return AXResult<std::vector<Element>>::ok(platform::listSlice(*list, index, maxCount));
}

std::unique_ptr<platform::NodeReader>
SimAccessibility::openNodeReader(const platform::NodeReadLimits& limits) {
    return std::make_unique<platform::AttributeNodeReader>(*this, limits);
}

AXResult<std::vector<std::string>> SimAccessibility::actionNames(const Element& element) {
    SimDesktop::CallScope call(desktop_, element, CallKind::actionNames, {});
    SimElement* sim = call.element();
    if (unusable(sim))
        return AXResult<std::vector<std::string>>::failed(unusableElementError(sim));
    if (sim->actionNamesError != AXError::success)
        return AXResult<std::vector<std::string>>::failed(sim->actionNamesError);
    return AXResult<std::vector<std::string>>::ok(sim->actions);
}

AXError SimAccessibility::performAction(const Element& element, const std::string& action) {
    SimDesktop::CallScope call(desktop_, element, CallKind::performAction, action);
    SimElement* sim = call.element();
    if (unusable(sim))
        return unusableElementError(sim);
    if (auto error = sim->actionErrors.find(action); error != sim->actionErrors.end())
        if (error->second != AXError::success)
            return error->second;
    if (std::find(sim->actions.begin(), sim->actions.end(), action) == sim->actions.end())
        return AXError::actionUnsupported;
    PerformedAction performed{sim->id, action};
    desktop_.journalLocked(performed);
    desktop_.fireTriggersLocked(performed);
    return AXError::success;
}

AXResult<pid_t> SimAccessibility::processIdentifier(const Element& element) {
    SimDesktop::CallScope call(desktop_, element, CallKind::processIdentifier, {});
    SimElement* sim = call.element();
    if (unusable(sim))
        return AXResult<pid_t>::failed(unusableElementError(sim));
    if (sim->pidError != AXError::success)
        return AXResult<pid_t>::failed(sim->pidError);
    if (sim->pid <= 0)
        return AXResult<pid_t>::failed(AXError::illegalArgument);
    return AXResult<pid_t>::ok(sim->pid);
}

// Hit testing: the system-wide element asks the frontmost window (in window-list
// order) that contains the point; within an application the deepest element
// whose frame contains the point wins, in walk order.
AXResult<Element> SimAccessibility::elementAtPosition(const Element& root, Point point) {
    std::lock_guard lock(desktop_.mutex_);
    auto& state = *desktop_.state_;
    auto rootId = elementIdOf(root);
    if (rootId == systemWideId) {
        rootId.clear();
        for (const auto& window : state.windowList)
            if (window.ownerPid && window.bounds && contains(*window.bounds, point)) {
                rootId = applicationElementId(*window.ownerPid);
                break;
            }
    }
    if (state.elements.find(rootId) == state.elements.end())
        return AXResult<Element>::failed(AXError::noValue);

    std::optional<ElementId> hit;
    std::function<void(const ElementId&, int)> walk = [&](const ElementId& id, int depth) {
        auto it = state.elements.find(id);
        if (it == state.elements.end() || depth > 64)
            return;
        if (auto frame = frameOf(it->second); frame && contains(*frame, point))
            hit = id;
        auto children = it->second.attributes.find(ax_attribute::children);
        if (children == it->second.attributes.end() || !children->second.elements)
            return;
        for (const auto& child : children->second.elements->ids)
            walk(child, depth + 1);
    };
    walk(rootId, 0);
    if (!hit)
        return AXResult<Element>::failed(AXError::noValue);
    return AXResult<Element>::ok(desktop_.handleLocked(*hit));
}

} // namespace orvik::sim
