#include "linux/atspi/accessible_object.hpp"

#include <algorithm>

namespace orvik::linux_desktop {

using platform::AXError;
using platform::AXResult;

namespace {

// Reads once into `slot`, then answers what was read.
template <typename T, typename Read>
const AXResult<T>& once(std::optional<AXResult<T>>& slot, Read read) {
    if (!slot) {
        slot = read();
    }
    return *slot;
}

// The states as an answer: a defunct object is gone.
AXResult<States> statesAnswer(const std::vector<std::uint32_t>& words) {
    States states(words);
    if (states.has(ATSPI_STATE_DEFUNCT)) {
        return AXResult<States>::failed(AXError::invalidUIElement);
    }
    return AXResult<States>::ok(states);
}

} // namespace

AccessibleObject::AccessibleObject(AccessibilityBus& bus, AccessibleRef ref,
                                   const BulkFactsView* view)
    : bus_(bus), ref_(std::move(ref)), view_(view),
      facts_(view_ ? view_->facts(bus_, ref_) : std::make_shared<ObjectFacts>()) {}

States::States(const std::vector<std::uint32_t>& words) {
    for (std::size_t word = 0; word < words.size() && word < 2; ++word) {
        bits_ |= std::bitset<64>(words[word]) << (32 * word);
    }
}

bool AccessibleObject::isApplicationRoot() const {
    return ref_.path == atspi_name::rootPath;
}

const AXResult<States>& AccessibleObject::states() {
    return once(states_, [&]() -> AXResult<States> {
        const auto& words = once(facts_->states, [&] {
            return ask<std::vector<std::uint32_t>>(bus_, statesRequest(ref_));
        });
        return words.succeeded() ? statesAnswer(*words.value())
                                 : AXResult<States>::failed(words.error());
    });
}

const AXResult<std::uint32_t>& AccessibleObject::role() {
    return once(facts_->role, [&] { return ask<std::uint32_t>(bus_, roleRequest(ref_)); });
}

const AXResult<std::vector<std::string>>& AccessibleObject::interfaces() {
    return once(facts_->interfaces,
                [&] { return ask<std::vector<std::string>>(bus_, interfacesRequest(ref_)); });
}

const AXResult<std::string>& AccessibleObject::name() {
    return once(facts_->name, [&] { return linux_desktop::name(bus_, ref_); });
}

const AXResult<std::string>& AccessibleObject::description() {
    return once(facts_->description,
                [&] { return ask<std::string>(bus_, descriptionRequest(ref_)); });
}

const AXResult<AccessibleRef>& AccessibleObject::parent() {
    return once(facts_->parent, [&] {
        return property<AccessibleRef>(bus_, ref_, atspi_name::accessibleInterface,
                                       atspi_name::parentProperty);
    });
}

const AXResult<std::vector<AccessibleRef>>& AccessibleObject::children() {
    // An application's windows are asked every time: a snapshot that begins
    // with them finds an application that stopped answering, instead of
    // repeating what its table still holds.
    auto& slot = isApplicationRoot() ? windows_ : facts_->children;
    return once(slot, [&] { return linux_desktop::children(bus_, ref_); });
}

const AXResult<Point>&
AccessibleObject::toolkitOrigin(const std::function<AXResult<Point>()>& find) {
    return once(facts_->toolkitOrigin, find);
}

const AXResult<std::uint32_t>&
AccessibleObject::xWindow(const std::function<AXResult<std::uint32_t>()>& find) {
    // A window not found yet may be mapped by the next time it is asked.
    if (!facts_->xWindow || !facts_->xWindow->succeeded()) {
        facts_->xWindow = find();
    }
    return *facts_->xWindow;
}

const AXResult<IntegerQuad>& AccessibleObject::screenExtents() {
    return once(facts_->screenExtents,
                [&] { return ask<IntegerQuad>(bus_, screenExtentsRequest(ref_)); });
}

bool AccessibleObject::hasInterface(const char* interface) {
    const auto& names = interfaces();
    return names.succeeded() && std::find(names.value()->begin(), names.value()->end(),
                                          interface) != names.value()->end();
}

bool AccessibleObject::hasState(AtspiStateType state) {
    const auto& current = states();
    return current.succeeded() && current.value()->has(state);
}

bool AccessibleObject::isTopLevel() {
    const auto& up = parent();
    return !isApplicationRoot() && up.succeeded() && up.value()->busName == ref_.busName &&
           up.value()->path == atspi_name::rootPath;
}

std::optional<AccessibleRef> AccessibleObject::editableTextChild() {
    const auto& kids = children();
    if (!kids.succeeded()) {
        return std::nullopt;
    }
    for (const auto& child : *kids.value()) {
        AccessibleObject object = related(child);
        const auto& childRole = object.role();
        if (childRole.succeeded() &&
            (*childRole.value() == ATSPI_ROLE_TEXT || *childRole.value() == ATSPI_ROLE_ENTRY) &&
            object.hasState(ATSPI_STATE_EDITABLE)) {
            return child;
        }
    }
    return std::nullopt;
}

const AXResult<RoleNames>& AccessibleObject::roleNames() {
    return once(facts_->roleNames, [&]() -> AXResult<RoleNames> {
        const auto& number = role();
        if (!number.succeeded()) {
            return AXResult<RoleNames>::failed(number.error());
        }
        // A defunct object has no role worth reporting.
        if (const auto& current = states(); !current.succeeded()) {
            return AXResult<RoleNames>::failed(current.error());
        }
        RoleFacts facts;
        facts.atspiRole = *number.value();
        facts.editable = hasState(ATSPI_STATE_EDITABLE);
        facts.multiLine = hasState(ATSPI_STATE_MULTI_LINE);
        switch (facts.atspiRole) {
        // The window roles, and the container roles a toolkit gives a window
        // made of a plain widget (Qt: filler): only these are asked for their
        // parent, which costs a call where the bulk read does not answer it.
        case ATSPI_ROLE_FRAME:
        case ATSPI_ROLE_WINDOW:
        case ATSPI_ROLE_DIALOG:
        case ATSPI_ROLE_ALERT:
        case ATSPI_ROLE_FILE_CHOOSER:
        case ATSPI_ROLE_FILLER:
        case ATSPI_ROLE_PANEL:
            facts.topLevel = isTopLevel();
            break;
        case ATSPI_ROLE_MENU:
            if (const auto& up = parent(); up.succeeded()) {
                AccessibleObject parentObject = related(*up.value());
                const auto& parentRole = parentObject.role();
                facts.inMenuBar =
                    parentRole.succeeded() && *parentRole.value() == ATSPI_ROLE_MENU_BAR;
            }
            break;
        case ATSPI_ROLE_COMBO_BOX:
            facts.hasEditableTextChild = editableTextChild().has_value();
            break;
        case ATSPI_ROLE_PARAGRAPH:
        case ATSPI_ROLE_BLOCK_QUOTE:
        case ATSPI_ROLE_STATUS_BAR:
            facts.hasText = hasInterface(atspi_name::textInterface);
            break;
        default:
            break;
        }
        return AXResult<RoleNames>::ok(linux_desktop::roleNames(facts));
    });
}

} // namespace orvik::linux_desktop
