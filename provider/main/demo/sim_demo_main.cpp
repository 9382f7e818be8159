// A demo session of the provider on a simulated desktop. The demo plays the
// host application: it starts orvik-computer-use-sim on the demo scene and
// lets the simulated workspace list this very process as the host
// application. It then starts a copy of itself as the host's sidecar script
// (recognised by its command line) and lets it talk to the provider.
#include "demo_connection.hpp"
#include "demo_host.hpp"
#include "demo_processes.hpp"
#include "sim_demo_steps.hpp"

#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace {

using namespace orvik::demo;
namespace fs = std::filesystem;

constexpr auto sidecarPatience = std::chrono::seconds(20);

// The sidecar: runs the demo's requests on one connection.
int runSidecar(const std::string& socketPath, const std::string& tokenPath) {
    auto connection = DemoConnection::open(socketPath, connectPatience);
    if (!connection) {
        std::cout << "The sidecar could not connect to " << socketPath << "\n";
        return 1;
    }
    const auto token = readToken(tokenPath);
    std::int64_t id = 0;
    for (const auto& step : sidecarSteps())
        if (!runStep(*connection, step, ++id, token))
            return 1;
    return 0;
}

// The host: starts the provider and the sidecar, and reports how it ended.
int runHost() {
    const fs::path self = ownExecutablePath();
    const auto simulator = (self.parent_path() / "orvik-computer-use-sim").string();
    const auto folder = HostFolder::create("orvik-demo");
    if (!folder) {
        std::cerr << "orvik-demo: cannot create a temporary folder\n";
        return 1;
    }
    std::cout << "Orvik computer-use provider demo\n"
              << "  scene     " << ORVIK_DEMO_SCENE << "\n"
              << "  socket    " << folder->socketPath() << "\n"
              << "  host      this process (pid " << ::getpid()
              << "), listed by the simulated workspace as app.orviktenzel.desktop\n";
    const auto provider = folder->startProvider(
        simulator, {"orvik-computer-use-sim", "--scene", ORVIK_DEMO_SCENE, "--trust",
                    std::to_string(::getpid()) + "=app.orviktenzel.desktop", "--"});
    if (!provider) {
        std::cerr << "orvik-demo: cannot start " << simulator << "\n";
        return 1;
    }
    std::cout << "  provider  orvik-computer-use-sim, pid " << *provider << "\n";

    bool asExpected = true;
    printSection("A client that is not the host's sidecar");
    if (auto stranger = DemoConnection::open(folder->socketPath(), connectPatience)) {
        asExpected = runStep(*stranger,
                             {"The right token from a process that is not the sidecar", "handshake",
                              nullptr, TokenUse::right},
                             1, folder->token())
                         .has_value();
    } else {
        std::cout << "The provider's socket did not open.\n";
        asExpected = false;
    }

    if (asExpected) {
        printSection("The host's sidecar (a child of the host)");
        asExpected = folder->runSidecar("orvik-demo", {}, sidecarPatience);
    }
    asExpected = folder->reportProviderEnd(*provider, "orvik-computer-use-sim") && asExpected;
    return finishDemo(asExpected);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 3 && arguments[0].ends_with(sidecarScript))
        return runSidecar(arguments[1], arguments[2]);
    if (!arguments.empty()) {
        std::cerr << "usage: orvik-demo\n";
        return 2;
    }
    return runHost();
}
