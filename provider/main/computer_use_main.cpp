// The computer-use provider. Until a backend for a real desktop exists it
// runs on an empty simulated desktop; the permission window is real, on GTK.
#include "app/entry/entry_point.hpp"
#include "app/system/standard_error.hpp"
#include "gtk/gtk_main_loop.hpp"
#include "gtk/gtk_user_interface.hpp"
#include "sim/desktop.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool opensPermissionWindow(const std::vector<std::string>& arguments) {
    return !arguments.empty() &&
           (arguments.front() == "--permissions" || arguments.front() == "--permission");
}

} // namespace

int main(int argc, char** argv) {
    // A write to a peer or a standard error that has gone must fail with an
    // error, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    orvik::sim::SimDesktop desktop;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    auto platform = desktop.platform();
    int status;
    if (opensPermissionWindow(arguments)) {
        if (!orvik::gtk::openDisplay()) {
            orvik::app::writeStandardErrorLine(
                "orvik-computer-use-macos: cannot open the permission window: no display is "
                "reachable");
            return 1;
        }
        orvik::gtk::GtkMainLoop mainLoop;
        orvik::gtk::GtkUserInterface userInterface(mainLoop);
        status = orvik::app::runProvider(
            arguments, {platform.accessibility, platform.windowServer, platform.events,
                        platform.screenCapture, platform.workspace, platform.screens,
                        platform.pasteboard, platform.clock, mainLoop, userInterface});
    } else {
        status = orvik::app::runProvider(arguments, platform);
    }
    // Ends the process at once, as the application object's termination does:
    // connection threads may still be running and must not see the desktop or
    // any static object destroyed under them.
    std::fflush(nullptr);
    std::_Exit(status);
}
