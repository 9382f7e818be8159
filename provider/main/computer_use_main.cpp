// The computer-use provider. It serves the Linux X11 desktop when it was built
// with that backend and the desktop answers; otherwise an empty simulated
// desktop. The permission window is real, on GTK, either way.
#include "app/entry/entry_point.hpp"
#include "app/system/standard_error.hpp"
#include "sim/desktop.hpp"
#include "wiring/gtk_provider.hpp"
#ifdef ORVIK_WITH_LINUX_BACKEND
#include "wiring/linux_provider.hpp"
#endif

#include <csignal>
#include <string>
#include <vector>

namespace {

constexpr const char* program = "orvik-computer-use-macos";

int runOnSimulatedDesktop(const std::vector<std::string>& arguments, const std::string& reason) {
    orvik::sim::SimDesktop desktop;
    auto platform = desktop.platform();
    if (orvik::wiring::opensPermissionWindow(arguments)) {
        if (!orvik::wiring::openGtkDisplay(arguments)) {
            orvik::app::writeStandardErrorLine(
                "orvik-computer-use-macos: cannot open the permission window: no display is "
                "reachable");
            return 1;
        }
        return orvik::wiring::runProviderOnGtk(
            arguments, [&platform](orvik::platform::Application& application,
                                   orvik::platform::UserInterface& userInterface) {
                return orvik::platform::Platform{platform.accessibility, platform.windowServer,
                                                 platform.events,        platform.screenCapture,
                                                 platform.workspace,     platform.processes,
                                                 platform.screens,       platform.pasteboard,
                                                 platform.clock,         application,
                                                 userInterface};
            });
    }
    return orvik::app::runProvider(
        arguments, platform,
        {.desktopNote = std::string(program) + ": on an empty simulated desktop: " + reason});
}

} // namespace

int main(int argc, char** argv) {
    // A write to a peer or a standard error that has gone must fail with an
    // error, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
#ifdef ORVIK_WITH_LINUX_BACKEND
    auto choice = orvik::wiring::openLinuxDesktop(arguments);
    if (choice.desktop) {
        orvik::wiring::endProcess(orvik::wiring::runOnLinuxDesktop(
            *choice.desktop, arguments,
            {.desktopNote =
                 std::string(program) + ": on the Linux desktop at display " + choice.display}));
    }
    orvik::wiring::endProcess(runOnSimulatedDesktop(arguments, choice.missing));
#else
    orvik::wiring::endProcess(
        runOnSimulatedDesktop(arguments, "built without the Linux desktop backend"));
#endif
}
