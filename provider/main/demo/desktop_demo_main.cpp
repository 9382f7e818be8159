// A demo session of the provider on a real Linux desktop (the X display in
// DISPLAY with the session bus in DBUS_SESSION_BUS_ADDRESS, for example the
// private desktop of scripts/desktop-session.sh):
//   orvik-desktop-demo [--png FILE]
// The demo plays the host application as the provider's host check knows it
// on Linux: it launches itself from the desktop file
// app.orviktenzel.desktop.desktop, the way a desktop launcher does (both
// GIO_LAUNCHED_DESKTOP_FILE variables set, the second naming this very
// process), then starts orvik-computer-use-linux with a socket and a token
// file, and a copy of itself as its sidecar script: the copy's first argument
// is a path ending in /out/main/computer-sidecar.js inside the host's
// temporary folder. The sidecar talks to the provider and acts on
// gtk3-widget-factory.
#include "demo_host.hpp"
#include "demo_processes.hpp"
#include "desktop_demo_session.hpp"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <unistd.h>

namespace {

using namespace orvik::demo;
namespace fs = std::filesystem;

constexpr const char* launchedFileVariable = "GIO_LAUNCHED_DESKTOP_FILE";
constexpr const char* launchedPidVariable = "GIO_LAUNCHED_DESKTOP_FILE_PID";
constexpr auto sidecarPatience = std::chrono::seconds(120);

constexpr std::string_view usage = "usage: orvik-desktop-demo [--png FILE]";

bool launchedAsHost() {
    const char* launched = std::getenv(launchedPidVariable);
    return launched && std::getenv(launchedFileVariable) && launched == std::to_string(::getpid());
}

// Replaces this process with itself, launched from the host's desktop file.
int launchAsHost(char** argv) {
    ::setenv(launchedFileVariable, ORVIK_HOST_DESKTOP_FILE, 1);
    ::setenv(launchedPidVariable, std::to_string(::getpid()).c_str(), 1);
    ::execv(ownExecutablePath().c_str(), argv);
    std::cerr << "orvik-desktop-demo: cannot launch itself as the host\n";
    return 1;
}

// The host: starts the provider and the sidecar, and reports how it ended.
int runHost(const std::string& pngPath) {
    const auto provider =
        (fs::path(ownExecutablePath()).parent_path() / "orvik-computer-use-linux").string();
    const auto folder = HostFolder::create("orvik-desktop-demo");
    if (!folder) {
        std::cerr << "orvik-desktop-demo: cannot create a temporary folder\n";
        return 1;
    }
    const char* display = std::getenv("DISPLAY");
    std::cout << "Orvik computer-use provider on a Linux desktop\n"
              << "  display   " << (display ? display : "(DISPLAY is not set)") << "\n"
              << "  socket    " << folder->socketPath() << "\n"
              << "  host      this process (pid " << ::getpid() << "), launched from "
              << ORVIK_HOST_DESKTOP_FILE << "\n";
    const auto started = folder->startProvider(provider, {"orvik-computer-use-linux", "--"});
    if (!started) {
        std::cerr << "orvik-desktop-demo: cannot start " << provider << "\n";
        return 1;
    }
    std::cout << "  provider  orvik-computer-use-linux, pid " << *started << "\n";
    printSection("The host's sidecar (a child of the host)");
    bool asExpected = folder->runSidecar("orvik-desktop-demo", {pngPath}, sidecarPatience);
    asExpected = folder->reportProviderEnd(*started, "orvik-computer-use-linux") && asExpected;
    return finishDemo(asExpected);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 4 && arguments[0].ends_with(sidecarScript))
        return runDesktopSidecar(arguments[1], arguments[2], arguments[3]);
    std::string pngPath =
        (fs::path(ownExecutablePath()).parent_path().parent_path() / "desktop-demo.png").string();
    if (arguments.size() == 2 && arguments[0] == "--png") {
        pngPath = fs::absolute(arguments[1]).string();
    } else if (!arguments.empty()) {
        std::cerr << usage << "\n";
        return 2;
    }
    if (!launchedAsHost())
        return launchAsHost(argv);
    return runHost(pngPath);
}
