#pragma once

#include "sim/desktop.hpp"
#include "sim/element_handle.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvik::sim::testing {

// Reads a simulated desktop the way the program would, in the short forms
// that tests compare.
struct DesktopProbe {
    SimDesktop& desktop;

    static platform::Element handle(const ElementId& id) {
        return platform::Element(
            std::make_shared<SimElementHandle>(id, std::hash<std::string>{}(id), 0));
    }
    platform::Accessibility& ax() { return desktop.platform().accessibility; }
    platform::AXResult<platform::Value> read(const ElementId& id, const std::string& name) {
        return ax().attributeValue(handle(id), name);
    }
    // A string attribute, or "<none>".
    std::string text(const ElementId& id, const std::string& name) {
        auto value = read(id, name);
        return value.succeeded() && value.value()->string() ? *value.value()->string() : "<none>";
    }
    // The element an attribute refers to, "<no value>" or "<error N>".
    std::string referent(const ElementId& id, const std::string& name) {
        auto value = read(id, name);
        if (value.error() == platform::AXError::noValue)
            return "<no value>";
        if (!value.succeeded() || !value.value()->element())
            return "<error " + std::to_string(static_cast<int>(value.error())) + ">";
        return elementIdOf(*value.value()->element());
    }
    // The window list's window numbers, front to back.
    std::vector<std::int64_t> windowNumbers() {
        const auto list = desktop.platform().windowServer.onScreenWindowList();
        std::vector<std::int64_t> numbers;
        for (const auto& entry : *list)
            numbers.push_back(entry.number.value());
        return numbers;
    }
    pid_t frontmost() { return desktop.platform().workspace.frontmostApplication()->pid; }
};

} // namespace orvik::sim::testing
