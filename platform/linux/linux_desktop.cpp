/*
 * Builds the desktop's services as one connected set and hands them out as a platform::Platform.
 * open connects to the window server first and stops there if that fails; Services then builds the
 * rest around that connection, the accessibility thread and the shared generation. Several
 * services reach others through callbacks that capture the Services object, which therefore has to
 * stay at one address, as it does behind services_.
 */
#include "linux/linux_desktop.hpp"

#include "linux/atspi/linux_accessibility.hpp"
#include "linux/clipboard/linux_pasteboard.hpp"
#include "linux/dbus/accessibility_thread.hpp"
#include "linux/desktop_generation.hpp"
#include "linux/input/linux_event_synthesis.hpp"
#include "linux/input/pointer_buttons.hpp"
#include "linux/process/linux_process_table.hpp"
#include "linux/process/session_application_id.hpp"
#include "linux/x11/linux_desktop_windows.hpp"
#include "linux/x11/linux_screen_capture.hpp"
#include "linux/x11/linux_screens.hpp"
#include "linux/x11/linux_window_server.hpp"
#include "linux/x11/linux_workspace.hpp"
#include "linux/x11/window_server_connection.hpp"
#include "runloop/steady_clock.hpp"

namespace orvik::linux_desktop {

// Members are built in order and destroyed in reverse: the services that use
// the window server's connection and the accessibility thread go first.
struct LinuxDesktop::Services {
    // `x` must not be null, since it is dereferenced while the members are being built; open
    // checks that. Members follow their declaration order, so generation, though not listed here,
    // is ready before desktopWindows receives it.
    Services(std::unique_ptr<WindowServerConnection> x, const std::string& display,
             const std::string& sessionBusAddress)
        : connection(std::move(x)), accessibilityThread(sessionBusAddress),
          desktopWindows(*connection, generation),
          accessibility(accessibilityThread, desktopWindows, generation),
          windowServer(*connection, applications()), screenCapture(windowServer),
          screens(*connection), applicationIds(sessionBusAddress),
          workspace(*connection, generation, applications(),
                    [this](pid_t pid) { return applicationIds.applicationIdOf(pid); }),
          events(generation, routing(), display), pasteboard(generation, display) {
        connection->followGeneration(generation);
    }

    // The registry's applications, for the X services to name window owners
    // and to list applications without windows.
    AccessibleApplications applications() {
        // Only `this` is captured, so the callback can be made during construction, but it may be
        // called only once accessibility exists. Members that receive it are therefore declared
        // after accessibility.
        return [this] { return accessibility.applications(); };
    }

    // Input for a process goes to it only where its window is on top; a
    // wheel turn for a covered window moves its scroll pane's bars instead.
    InputRouting routing() {
        // Both callbacks ask at the time of the call, so nothing about the windows is fixed when
        // events is built.
        return {.ownerAt = [this](Point point) { return desktopWindows.ownerAt(point); },
                .coveredWheel =
                    [this](pid_t pid, const platform::Event& wheel) {
                        // Passes lines instead of clicks, which keeps fractions and signs: a turn
                        // of -27 pixels arrives as -1.5 lines.
                        return accessibility.scrollPaneAt(
                            pid, wheel.location, wheelLines(wheel.scrollUnit, wheel.wheel1),
                            wheelLines(wheel.scrollUnit, wheel.wheel2));
                    }};
    }

    // Declared first so that it outlives the connection and every service that was given it.
    DesktopGeneration generation;
    std::unique_ptr<WindowServerConnection> connection;
    AccessibilityThread accessibilityThread;
    LinuxDesktopWindows desktopWindows;
    LinuxAccessibility accessibility;
    LinuxWindowServer windowServer;
    LinuxScreenCapture screenCapture;
    LinuxScreens screens;
    // Has to stay ahead of workspace, whose callback calls into it.
    SessionBusApplicationIds applicationIds;
    LinuxWorkspace workspace;
    LinuxProcessTable processes;
    LinuxEventSynthesis events;
    LinuxPasteboard pasteboard;
    runloop::SteadyClock clock;
};

std::unique_ptr<LinuxDesktop> LinuxDesktop::open(const std::string& display,
                                                 const std::string& sessionBusAddress) {
    auto connection = WindowServerConnection::open(display);
    if (!connection)
        return nullptr;
    // The constructor is private, which std::make_unique could not reach, so the object is made
    // with new inside this member.
    return std::unique_ptr<LinuxDesktop>(new LinuxDesktop(
        std::make_unique<Services>(std::move(connection), display, sessionBusAddress)));
}

LinuxDesktop::LinuxDesktop(std::unique_ptr<Services> services) : services_(std::move(services)) {}

// Defined here because destroying services_ needs the complete Services type, which the header
// only declares.
LinuxDesktop::~LinuxDesktop() = default;

platform::Platform LinuxDesktop::platform(platform::Application& application,
                                          platform::UserInterface& userInterface) {
    // The values are matched by position, so their order has to follow that of platform::Platform.
    auto& s = *services_;
    return {s.accessibility, s.windowServer, s.events, s.screenCapture, s.workspace,  s.processes,
            s.screens,       s.pasteboard,   s.clock,  application,     userInterface};
}

void LinuxDesktop::handOverClipboard() {
    services_->pasteboard.handOverClipboard();
}

std::uint64_t LinuxDesktop::accessibilityCalls() {
    // The counter is read inside a call made through the accessibility thread, which supplies the
    // bus, and not from the caller's side directly.
    return services_->accessibilityThread.call(
        [](AccessibilityBus& bus) { return bus.callsSent(); });
}

} // namespace orvik::linux_desktop
