#include "linux/atspi/actions.hpp"

#include "common/ax_names.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace orvik::linux_desktop {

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

} // namespace orvik::linux_desktop
