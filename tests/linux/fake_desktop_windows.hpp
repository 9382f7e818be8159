#pragma once

#include "linux/x11/desktop_windows.hpp"

#include <vector>

namespace orvik::linux_desktop {

// Stands in for the X side where the accessibility side is what is tested or
// measured: the X facts are whatever the test sets, requests are recorded.
class FakeDesktopWindows : public DesktopWindows {
  public:
    std::optional<pid_t> owner;
    std::optional<std::uint32_t> matchingWindow;
    std::optional<ClientGeometry> geometry;
    std::vector<std::uint32_t> activated;
    int matchingAsked = 0;

    std::optional<pid_t> ownerAt(Point) override { return owner; }
    std::optional<std::uint32_t> windowMatching(pid_t, const Rect&, const std::string&) override {
        ++matchingAsked;
        return matchingWindow;
    }
    std::string title(std::uint32_t window) override {
        return "X title of " + std::to_string(window);
    }
    bool isHidden(std::uint32_t) override { return false; }
    std::optional<pid_t> activeWindowOwner() override { return owner; }
    std::optional<ClientGeometry> clientGeometry(std::uint32_t) override { return geometry; }
    bool activate(std::uint32_t window) override {
        activated.push_back(window);
        return true;
    }
    bool minimize(std::uint32_t) override { return false; }
};

} // namespace orvik::linux_desktop
