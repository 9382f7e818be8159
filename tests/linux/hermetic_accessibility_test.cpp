#include "common/ax_names.hpp"
#include "linux/accessible_peer.hpp"
#include "linux/atspi/linux_accessibility.hpp"
#include "linux/fake_desktop_windows.hpp"
#include "sim/virtual_clock.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvik::linux_desktop {
namespace {

using platform::AXError;
using platform::Element;
using platform::Value;

// An application on its private bus, read through the accessibility service
// as the provider reads it; the bus's time moves only when the test moves it.
class ScriptedDesktop {
  public:
    explicit ScriptedDesktop(PeerScript script, bool snapshotTable = true)
        : peer_(std::move(script)), thread_(peer_.address()),
          ax_(thread_, windows_, generation_, snapshotTable) {
        thread_.submit([this](AccessibilityBus& bus) { bus.useClock(clock_); }).get();
    }

    LinuxAccessibility& ax() { return ax_; }
    sim::VirtualClock& clock() { return clock_; }
    const AccessiblePeer& peer() const { return peer_; }
    Element application() { return ax_.applicationElement(peer_.pid()); }

    std::vector<Element> elements(const Element& element, const char* attribute) {
        auto value = ax_.attributeValue(element, attribute);
        return value.succeeded() && value.value->elements() ? *value.value->elements()
                                                            : std::vector<Element>{};
    }
    std::string text(const Element& element, const char* attribute) {
        auto value = ax_.attributeValue(element, attribute);
        return value.succeeded() && value.value->string() ? *value.value->string() : "";
    }
    Element window() {
        const auto windows = elements(application(), ax_attribute::windows);
        return windows.empty() ? Element() : windows.front();
    }

  private:
    AccessiblePeer peer_;
    AccessibilityThread thread_;
    FakeDesktopWindows windows_;
    DesktopGeneration generation_;
    sim::VirtualClock clock_;
    LinuxAccessibility ax_;
};

PeerObject frame(std::vector<std::string> children) {
    return {.id = "frame",
            .role = ATSPI_ROLE_FRAME,
            .name = "Scripted",
            .states = {ATSPI_STATE_ENABLED, ATSPI_STATE_SHOWING, ATSPI_STATE_VISIBLE},
            .interfaces = {atspi_name::componentInterface},
            .extents = {100, 100, 400, 300},
            .children = std::move(children)};
}

PeerObject application(std::vector<std::string> windows = {"frame"}) {
    return {.id = "root",
            .role = ATSPI_ROLE_APPLICATION,
            .name = "scripted-app",
            .interfaces = {atspi_name::applicationInterface},
            .children = std::move(windows)};
}

TEST(HermeticAccessibility, TheApplicationAndItsWindowAreFoundOnThePrivateBus) {
    ScriptedDesktop desktop({.objects = {application(), frame({})}});
    ASSERT_FALSE(desktop.peer().address().empty());
    EXPECT_TRUE(desktop.ax().isProcessTrusted());
    EXPECT_EQ(desktop.text(desktop.application(), ax_attribute::role), ax_role::application);
    EXPECT_EQ(desktop.text(desktop.application(), ax_attribute::title), "scripted-app");
    EXPECT_EQ(desktop.text(desktop.window(), ax_attribute::role), ax_role::window);
}

} // namespace
} // namespace orvik::linux_desktop
