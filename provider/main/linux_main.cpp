// The computer-use provider on the Linux X11 desktop that DISPLAY and
// DBUS_SESSION_BUS_ADDRESS name, always: `orvik-computer-use-linux -- <provider
// arguments>`. Ends with status 1 and one line naming what is missing when that
// desktop cannot be served.
#include "app/system/standard_error.hpp"
#include "wiring/gtk_provider.hpp"
#include "wiring/linux_provider.hpp"

#include <csignal>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    if (argc < 2 || std::string(argv[1]) != "--") {
        orvik::app::writeStandardErrorLine(
            "usage: orvik-computer-use-linux -- <provider arguments>");
        return 2;
    }
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    auto choice = orvik::wiring::openLinuxDesktop(arguments);
    if (!choice.desktop) {
        orvik::app::writeStandardErrorLine("orvik-computer-use-linux: cannot serve this desktop: " +
                                           choice.missing);
        return 1;
    }
    orvik::wiring::endProcess(orvik::wiring::runOnLinuxDesktop(
        *choice.desktop, arguments,
        {.desktopNote =
             "orvik-computer-use-linux: on the Linux desktop at display " + choice.display}));
}
