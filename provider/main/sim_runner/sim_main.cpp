// Runs the real provider on a simulated desktop loaded from a scene file:
//   orvik-computer-use-sim --scene FILE [--trust PID=BUNDLE_ID]... -- <provider arguments>
// --trust lists a real process as a running application with that bundle
// identifier, so that a real client process can pass the host check.
#include "app/entry/entry_point.hpp"
#include "sim/desktop.hpp"
#include "sim/scene_loader.hpp"
#include "sim_options.hpp"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

namespace {

constexpr int usageStatus = 2;

// Launching an application by bundle identifier is recorded by the simulated
// desktop instead of running a program.
class SimBundleLauncher final : public orvik::app::BundleLauncher {
  public:
    explicit SimBundleLauncher(orvik::sim::SimDesktop& desktop) : desktop_(desktop) {}
    void openBundle(const std::string& bundleId) override { desktop_.openBundle(bundleId); }

  private:
    orvik::sim::SimDesktop& desktop_;
};

int refuse(const std::string& problem) {
    std::cerr << "orvik-computer-use-sim: " << problem << "\n" << orvik::simexe::usage << "\n";
    return usageStatus;
}

} // namespace

int main(int argc, char** argv) {
    // A write to a peer or a standard error that has gone must fail with an
    // error, not end the process.
    std::signal(SIGPIPE, SIG_IGN);
    using namespace orvik;
    const auto parsed = simexe::parseSimOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (auto problem = std::get_if<std::string>(&parsed))
        return refuse(*problem);
    if (std::holds_alternative<simexe::HelpRequested>(parsed)) {
        std::cout << simexe::usage << "\n";
        return 0;
    }
    const auto& options = std::get<simexe::SimOptions>(parsed);

    sim::SimDesktop desktop;
    try {
        sim::loadSceneFile(desktop, options.scenePath);
    } catch (const sim::SceneError& error) {
        std::cerr << error.what() << "\n";
        return usageStatus;
    }
    for (const auto& trusted : options.trusted) {
        platform::RunningApplication application;
        application.pid = trusted.pid;
        application.bundleIdentifier = trusted.bundleIdentifier;
        desktop.addApplication(application);
    }
    // Ends the process at once, as the application object's termination does:
    // connection threads may still be running and must not see the desktop or
    // any static object destroyed under them.
    app::ProviderServices services;
    services.launcher = std::make_shared<SimBundleLauncher>(desktop);
    const int status =
        app::runProvider(options.providerArguments, desktop.platform(), std::move(services));
    std::fflush(nullptr);
    std::_Exit(status);
}
