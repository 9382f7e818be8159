#pragma once

#include "common/ax_names.hpp"
#include "sim/desktop.hpp"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace orvik::app::testing {

// A simulated application whose accessibility tree a test builds element by
// element, and the checks that count what the service was asked.
class OutlineTreeTest : public ::testing::Test {
  protected:
    static constexpr pid_t pid = 900;

    platform::Accessibility& ax() { return platform.accessibility; }

    // Adds an element with a role (and a title, when given) as the last child
    // of `parent` (no parent: a free element).
    const std::string& add(const std::string& id, const char* role, const std::string& parent = {},
                           std::optional<std::string> title = {}) {
        desktop.addElement(id, pid);
        desktop.setAttribute(id, ax_attribute::role, role);
        if (title)
            desktop.setAttribute(id, ax_attribute::title, *title);
        if (!parent.empty())
            desktop.appendChild(parent, id);
        return id;
    }
    void frame(const std::string& id, Rect rect) {
        desktop.setAttribute(id, ax_attribute::position, Point{rect.x, rect.y});
        desktop.setAttribute(id, ax_attribute::size, Size{rect.width, rect.height});
    }

    // A fresh handle on the element, as the service hands one out. The
    // system-wide element lends it, so the element's own counts stay clean.
    platform::Element handle(const std::string& id) {
        desktop.setElementAttribute(sim::systemWideId, "TestHandle", id);
        return *ax().attributeValue(ax().systemWideElement(), "TestHandle").value()->element();
    }

    // Every (element, kind of call, name) asked more than once, as text.
    std::vector<std::string> repeatedCalls() const {
        std::vector<std::string> repeated;
        for (const auto& [key, count] : desktop.calls())
            if (count > 1 && key.element != sim::systemWideId)
                repeated.push_back(key.element + " " + std::to_string(static_cast<int>(key.kind)) +
                                   " " + key.name + " x" + std::to_string(count));
        return repeated;
    }
    long valueReads(const std::string& id, const std::string& name) const {
        return desktop.callCount(id, sim::CallKind::attributeValue, name);
    }

    sim::SimDesktop desktop;
    platform::Platform platform = desktop.platform();
};

} // namespace orvik::app::testing
