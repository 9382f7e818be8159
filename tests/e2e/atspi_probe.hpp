#pragma once

// What AT-SPI itself says about an application's elements, read by a small
// pyatspi script (atspi_probe.py), so that tests check the provider's effects
// through a path that shares none of its code.

#include "desktop/desktop_session.hpp"

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <sys/types.h>

namespace orvik::e2e {

class AtspiProbe {
  public:
    AtspiProbe(const desktop_test::DesktopSession& desktop, pid_t pid)
        : desktop_(desktop), pid_(pid) {}

    // The application's elements of an AT-SPI role ("check box"), in
    // depth-first order: objects with "name", "states", "extents", "actions"
    // and, where the element has them, "value", "text", "selection" and "caret".
    nlohmann::json elements(const std::string& role) const;
    // The elements of that role that show on the screen and take input.
    nlohmann::json enabledShowing(const std::string& role) const;
    // Restores state the tests changed: "set-text", "set-value" or "do"
    // (an action name) on the Nth element of the role.
    void act(const std::string& role, std::size_t index, const std::string& command,
             const std::string& argument) const;

  private:
    std::string run(const std::vector<std::string>& arguments) const;

    const desktop_test::DesktopSession& desktop_;
    pid_t pid_;
};

// Whether an element's "states" holds the state name.
bool hasState(const nlohmann::json& element, const std::string& state);

} // namespace orvik::e2e
