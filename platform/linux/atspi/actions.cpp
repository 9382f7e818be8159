#include "linux/atspi/actions.hpp"

#include "common/ax_names.hpp"
#include "linux/atspi/accessible_calls.hpp"
#include "linux/atspi/element_attributes.hpp"
#include "linux/atspi/element_values.hpp"
#include "linux/dbus/dbus_values.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace orvik::linux_desktop {

using platform::AXError;
using platform::AXResult;

namespace {

// The toolkits' action names (never localised), compared without case, and
// what they stand for. Who names them so: GTK 3 and 4 (click, press, toggle,
// activate, menu, popup), Qt 5 and 6 (Press, Toggle, ShowMenu, Increase,
// Decrease), Gecko (press, click, jump, activate, check, uncheck, select,
// switch, cycle, open) and Chromium (click, press, jump, activate, check,
// uncheck, select, open, showContextMenu).
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> actionsByToolkitName{{
    {"click", ax_action::press},
    {"press", ax_action::press},
    {"toggle", ax_action::press},
    {"jump", ax_action::press},
    {"activate", ax_action::press},
    {"check", ax_action::press},
    {"uncheck", ax_action::press},
    {"select", ax_action::press},
    {"switch", ax_action::press},
    {"cycle", ax_action::press},
    {"open", ax_action::open},
    {"showmenu", ax_action::showMenu},
    {"menu", ax_action::showMenu},
    {"popup", ax_action::showMenu},
    {"showcontextmenu", ax_action::showMenu},
    {"increase", ax_action::increment},
    {"decrease", ax_action::decrement},
}};

constexpr std::string_view activate = "activate";

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Actions that browsers offer on objects that do nothing of their own, left
// out: Gecko's on every object inside an element with a click handler (it acts
// on that element, which offers an action of its own), Chromium's on every
// object whatever it does (an object that does something names it).
constexpr std::array<std::string_view, 2> actionsOfNoObject{"clickAncestor", "doDefault"};

bool isActionOfNoObject(std::string_view toolkitName) {
    return std::ranges::any_of(actionsOfNoObject, [&](std::string_view name) {
        return sameIgnoringCase(name, toolkitName);
    });
}

// The toolkit's action names in order: the count, then every name (the
// first `mostActions`), asked together so that the application answers them
// in one round.
AXResult<std::vector<std::string>> toolkitNames(AccessibleObject& object) {
    auto count = ask<std::int32_t>(object.bus(), actionCountRequest(object.ref()));
    if (!count.succeeded()) {
        return AXResult<std::vector<std::string>>::failed(count.error());
    }
    const std::int32_t asked = std::min(*count.value(), mostActions);
    for (std::int32_t i = 0; i < asked; ++i) {
        object.bus().sendAhead(actionNameRequest(object.ref(), i));
    }
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < asked; ++i) {
        auto name =
            ask<std::string>(object.bus(), actionNameRequest(object.ref(), i), CallPurpose::action);
        if (!name.succeeded()) {
            return AXResult<std::vector<std::string>>::failed(name.error());
        }
        auto text = *std::move(name).value();
        keepLeadingBytes(text, longestActionName);
        names.push_back(std::move(text));
    }
    return AXResult<std::vector<std::string>>::ok(std::move(names));
}

} // namespace

std::string axActionName(std::string_view toolkitName, bool onTextField) {
    // A text field's activation is the Enter key: it stays a custom action,
    // so that clicking the field by element (which tries pressing, confirming,
    // opening) focuses it instead of submitting its window.
    if (onTextField && sameIgnoringCase(toolkitName, activate)) {
        return std::string(toolkitName);
    }
    for (const auto& [name, action] : actionsByToolkitName) {
        if (sameIgnoringCase(name, toolkitName)) {
            return std::string(action);
        }
    }
    // Any other action is offered under its own name.
    return std::string(toolkitName);
}

std::vector<std::string> axActionNames(std::span<const std::string> toolkitNames,
                                       bool onTextField) {
    std::vector<std::string> names;
    for (const auto& toolkitName : toolkitNames) {
        if (isActionOfNoObject(toolkitName)) {
            continue;
        }
        std::string name = axActionName(toolkitName, onTextField);
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::optional<std::size_t> toolkitActionIndex(std::span<const std::string> toolkitNames,
                                              std::string_view axAction, bool onTextField) {
    for (std::size_t i = 0; i < toolkitNames.size(); ++i) {
        if (!isActionOfNoObject(toolkitNames[i]) &&
            axActionName(toolkitNames[i], onTextField) == axAction) {
            return i;
        }
    }
    return std::nullopt;
}

AXResult<std::vector<std::string>> toolkitActionNames(AccessibleObject& object) {
    if (!object.hasInterface(atspi_name::actionInterface)) {
        const auto& interfaces = object.interfaces();
        return interfaces.succeeded()
                   ? AXResult<std::vector<std::string>>::ok({})
                   : AXResult<std::vector<std::string>>::failed(interfaces.error());
    }
    auto names = toolkitNames(object);
    if (!names.succeeded()) {
        return names;
    }
    return AXResult<std::vector<std::string>>::ok(
        axActionNames(*names.value(), isTextField(object)));
}

AXError performToolkitAction(AccessibleObject& object, const char* axAction) {
    auto names = toolkitNames(object);
    if (!names.succeeded()) {
        return names.error() == AXError::attributeUnsupported ? AXError::actionUnsupported
                                                              : names.error();
    }
    const auto index = toolkitActionIndex(*names.value(), axAction, isTextField(object));
    if (!index) {
        return AXError::actionUnsupported;
    }
    return answeredTrue(callMethod<bool>(object.bus(), object.ref().busName.c_str(),
                                         object.ref().path.c_str(), atspi_name::actionInterface,
                                         atspi_name::doAction, CallPurpose::action,
                                         static_cast<std::int32_t>(*index)));
}

AXResult<std::vector<std::string>> actionNamesOf(ServiceContext&, AccessibleObject& object) {
    if (const auto& states = object.states(); !states.succeeded()) {
        return AXResult<std::vector<std::string>>::failed(states.error());
    }
    auto names = toolkitActionNames(object);
    if (!names.succeeded()) {
        return names;
    }
    auto kept = *std::move(names).value();
    if (isWindow(object) && std::find(kept.begin(), kept.end(), ax_action::raise) == kept.end()) {
        kept.emplace_back(ax_action::raise);
    }
    return AXResult<std::vector<std::string>>::ok(std::move(kept));
}

AXError performActionOn(ServiceContext& context, AccessibleObject& object,
                        const std::string& action) {
    if (const auto& states = object.states(); !states.succeeded()) {
        return states.error();
    }
    if (action == ax_action::raise && isWindow(object)) {
        return activateWindow(context, object);
    }
    return performToolkitAction(object, action.c_str());
}

} // namespace orvik::linux_desktop
