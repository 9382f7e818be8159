// The computer-use provider. Until a backend for a real desktop exists it
// runs on an empty simulated desktop.
#include "app/entry/entry_point.hpp"
#include "sim/desktop.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // A write to a peer or a standard error that has gone must fail with an
    // error, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    orvik::sim::SimDesktop desktop;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Ends the process at once, as the application object's termination does:
    // connection threads may still be running and must not see the desktop or
    // any static object destroyed under them.
    const int status = orvik::app::runProvider(arguments, desktop.platform());
    std::fflush(nullptr);
    std::_Exit(status);
}
