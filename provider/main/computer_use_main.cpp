// The computer-use provider. Until a backend for a real desktop exists it
// runs on an empty simulated desktop.
#include "app/entry/entry_point.hpp"
#include "sim/desktop.hpp"

#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    orvik::sim::SimDesktop desktop;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // exit() rather than return: connection threads may still be using the
    // desktop, which must not be destroyed under them.
    std::exit(orvik::app::runProvider(arguments, desktop.platform()));
}
