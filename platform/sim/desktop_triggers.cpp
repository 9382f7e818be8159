/*
 * Lets the desktop react to counted calls and other occurrences by changing its own state.
 * addTrigger arms a trigger, fireTriggersLocked matches each occurrence against the armed ones,
 * and TriggerEffects applies the effects of those that fire. The effects work on state directly
 * under the lock already held, so they count no calls and set off no further triggers. Effects
 * that move focus also refresh the system-wide copy of the focused application's window and
 * element.
 */
#include "common/ax_names.hpp"
#include "platform/exact_integer.hpp"
#include "sim/desktop.hpp"
#include "sim/state.hpp"

#include <algorithm>
#include <stdexcept>

namespace orvik::sim {

using platform::AXError;

// Changes the desktop as trigger effects say. Runs under the desktop's lock
// and calls nothing outside the simulation.
struct TriggerEffects {
    SimDesktop& desktop;
    SimDesktop::State& state;

    // Value and references are replaced together, so nothing of the old content shows through.
    // Whether the attribute is settable does not change.
    void operator()(const SetAttributeEffect& effect) {
        auto& attribute = desktop.elementLocked(effect.element, 0).attributes[effect.attribute];
        attribute.value = effect.value;
        attribute.elements = effect.elements;
        attribute.readError = AXError::success;
    }

    // Focus inside an application that is not the focused one stays local to it; the system-wide
    // copy changes only when this application has the focus.
    void operator()(const FocusElementEffect& effect) {
        application(effect.pid).attributes[ax_attribute::focusedUIElement].referTo(effect.element);
        if (focusedApplication() == applicationElementId(effect.pid))
            mirrorFocusedApplication();
    }

    // The window is set before the application takes the focus, because focusApplication copies it
    // to the system-wide element. The frontmost application does not change.
    void operator()(const FocusWindowEffect& effect) {
        application(effect.pid).attributes[ax_attribute::focusedWindow].referTo(effect.window);
        focusApplication(effect.pid);
    }

    void operator()(const RemoveElementEffect& effect) { remove(effect.element); }

    void operator()(const RemoveWindowEffect& effect) {
        if (auto number = windowNumber(effect.window))
            std::erase_if(state.windowList, [&](const platform::WindowInfo& entry) {
                return entry.number == *number;
            });
        if (effect.window.element)
            remove(*effect.window.element);
    }

    // Works with a window known by element, by number or by both. The owner comes from the
    // element, or from the window-list entry when the element has none.
    void operator()(const RaiseWindowEffect& effect) {
        std::optional<pid_t> owner;
        if (effect.window.element)
            owner = desktop.elementLocked(*effect.window.element, 0).pid;
        if (auto number = windowNumber(effect.window)) {
            auto& list = state.windowList;
            auto entry = std::find_if(list.begin(), list.end(),
                                      [&](const auto& e) { return e.number == *number; });
            if (entry != list.end()) {
                if (!owner || *owner == 0)
                    owner = entry->ownerPid;
                // Moves the entry to the front and keeps the order of the rest: raising C in A, B,
                // C gives C, A, B.
                std::rotate(list.begin(), entry, entry + 1);
            }
        }
        // Without a known owner no application can be brought forward, so only the list order may
        // have changed.
        if (!owner || *owner == 0)
            return;
        // Must come before the frontmost effect, which mirrors the application's focused window.
        if (effect.window.element)
            application(*owner).attributes[ax_attribute::focusedWindow].referTo(
                effect.window.element);
        (*this)(FrontmostEffect{*owner});
    }

    // Sets the three places that tell which application is in front: the frontmost pid, the
    // isActive flags and the system-wide focus. An application missing from the list still gets
    // the first and the last.
    void operator()(const FrontmostEffect& effect) {
        state.frontmost = effect.pid;
        for (auto& app : state.applications)
            app.isActive = app.pid == effect.pid;
        focusApplication(effect.pid);
    }

  private:
    SimElement& application(pid_t pid) {
        return desktop.elementLocked(applicationElementId(pid), pid);
    }

    SimElement& systemWide() { return desktop.elementLocked(systemWideId, 0); }

    // Gives nothing when the attribute is missing, holds no reference or is set to answer a read
    // error.
    std::optional<ElementId> focusedApplication() {
        const auto& attributes = systemWide().attributes;
        auto focused = attributes.find(ax_attribute::focusedApplication);
        if (focused == attributes.end() || !focused->second.elements ||
            focused->second.readError != AXError::success || focused->second.elements->ids.empty())
            return std::nullopt;
        return focused->second.elements->ids.front();
    }

    void focusApplication(pid_t pid) {
        systemWide().attributes[ax_attribute::focusedApplication].referTo(
            applicationElementId(pid));
        mirrorFocusedApplication();
    }

    // The system-wide focused window and element are those of the focused application.
    void mirrorFocusedApplication() {
        auto focused = focusedApplication();
        if (!focused)
            return;
        auto& app = desktop.elementLocked(*focused, 0);
        auto& global = systemWide();
        // Copies the whole attribute, including its errors and settable flag. It is a snapshot, so
        // it has to be taken again after each focus change.
        for (const char* name : {ax_attribute::focusedWindow, ax_attribute::focusedUIElement}) {
            auto own = app.attributes.find(name);
            if (own != app.attributes.end())
                global.attributes[name] = own->second;
            else
                global.attributes[name].referTo(std::nullopt);
        }
    }

    // The element goes away and nothing refers to it any more.
    void remove(const ElementId& id) {
        // The entry stays in the map, so the id remains known as a removed element.
        desktop.elementLocked(id, 0).gone = true;
        for (auto& [elementId, element] : state.elements)
            for (auto& [name, attribute] : element.attributes) {
                if (!attribute.elements)
                    continue;
                if (attribute.elements->single) {
                    // A single reference is cleared through referTo instead of being emptied,
                    // since readValueLocked takes its front unchecked.
                    if (!attribute.elements->ids.empty() && attribute.elements->ids.front() == id)
                        attribute.referTo(std::nullopt);
                } else {
                    // Drops every occurrence of the id; the attribute stays a list even when
                    // nothing is left in it.
                    std::erase(attribute.elements->ids, id);
                }
            }
    }

    // An explicit number wins over the element's window-number attribute, which must be a plain
    // value and goes through an exact 32-bit conversion.
    std::optional<std::uint32_t> windowNumber(const WindowRef& window) {
        if (window.number || !window.element)
            return window.number;
        const auto& attributes = desktop.elementLocked(*window.element, 0).attributes;
        auto number = attributes.find(ax_attribute::windowNumber);
        if (number == attributes.end() || number->second.elements)
            return std::nullopt;
        return platform::exactInteger<std::uint32_t>(number->second.value);
    }
};

// The number is the trigger's position, starting at 0, and the journal uses the same one, so armed
// triggers must keep their places.
std::size_t SimDesktop::addTrigger(Trigger trigger) {
    if (trigger.nth < 1)
        throw std::invalid_argument("a trigger fires on a match counted from 1");
    std::lock_guard lock(mutex_);
    state_->triggers.push_back({std::move(trigger)});
    return state_->triggers.size() - 1;
}

void SimDesktop::fireTriggersLocked(const TriggerOccurrence& occurrence) {
    TriggerEffects apply{*this, *state_};
    for (std::size_t i = 0; i < state_->triggers.size(); ++i) {
        auto& armed = state_->triggers[i];
        // The match is counted only when the condition holds, so other occurrences don't bring a
        // trigger closer to firing.
        if (!conditionMatches(armed.trigger.when, occurrence) || !armed.countMatch())
            continue;
        // Journaled before the effects run. Triggers are tried in the order they were armed, so a
        // later one's effects apply on top of an earlier one's.
        journalLocked(TriggerFired{i});
        for (const auto& effect : armed.trigger.effects)
            std::visit(apply, effect);
    }
}

// Stores the rule only; the current value and any read or write error stay as they are.
void SimDesktop::setWriteReadBack(const ElementId& id, const std::string& name,
                                  WriteReadBack readBack) {
    std::lock_guard lock(mutex_);
    auto& attribute = elementLocked(id, 0).attributes[name];
    attribute.settable = true;
    attribute.readBack = std::move(readBack);
}

} // namespace orvik::sim
