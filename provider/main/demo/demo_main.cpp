// A demo session of the provider on a simulated desktop. The demo plays the
// host application: it starts orvik-computer-use-sim on the demo scene and
// lets the simulated workspace list this very process as the host
// application. It then starts a copy of itself as the host's sidecar script
// (recognised by its command line) and lets it talk to the provider.
#include "demo_connection.hpp"
#include "demo_processes.hpp"
#include "demo_steps.hpp"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string_view>
#include <unistd.h>

namespace {

using namespace orvik::demo;
namespace fs = std::filesystem;

// A copy of this program acts as the sidecar only when its first argument ends in this text. The
// path that runHost builds for it must keep the same ending, or main in the copy would print the
// usage text and return 2.
constexpr std::string_view sidecarScript = "/out/main/computer-sidecar.js";
constexpr auto connectPatience = std::chrono::seconds(10);
// Limits the sidecar's whole run, not one step, and applies anew to each wait for the provider, so
// runHost can spend up to 20 + 20 = 40 seconds on a provider that does not end.
constexpr auto exitPatience = std::chrono::seconds(20);

// Gives 32 hexadecimal digits of 4 bits each, 128 bits in total. As 16 is a power of two, the
// remainder favours no digit.
std::string randomToken() {
    std::random_device random;
    std::string token;
    for (int i = 0; i < 32; ++i)
        token.push_back("0123456789abcdef"[random() % 16]);
    return token;
}

// Takes the first line without its newline, so the newline that runHost writes after the token
// does not become part of it. Other white space stays, and a missing or empty file gives an empty
// string.
std::string readTrimmed(const fs::path& path) {
    std::ifstream file(path);
    std::string text;
    std::getline(file, text);
    return text;
}

// The sidecar: runs the demo's requests on one connection.
int runSidecar(const std::string& socketPath, const std::string& tokenPath) {
    auto connection = DemoConnection::open(socketPath, connectPatience);
    if (!connection) {
        std::cout << "The sidecar could not connect to " << socketPath << "\n";
        return 1;
    }
    const auto token = readTrimmed(tokenPath);
    std::int64_t id = 0;
    // Ids count up from 1. The run stops at the first step that gets no answer; an answer that
    // reports a failure does not stop it, because runStep only prints its content.
    for (const auto& step : sidecarSteps())
        if (!runStep(*connection, step, ++id, token))
            return 1;
    return 0;
}

// The host: starts the provider and the sidecar, and reports how it ended.
int runHost() {
    const fs::path self = ownExecutablePath();
    const auto simulator = (self.parent_path() / "orvik-computer-use-sim").string();
    // mkdtemp overwrites the X characters in place, so this has to be a writable array.
    char folderTemplate[] = "/tmp/orvik-demo-XXXXXX";
    if (!::mkdtemp(folderTemplate)) {
        std::cerr << "orvik-demo: cannot create a temporary folder\n";
        return 1;
    }
    const fs::path folder = folderTemplate;
    const auto socketPath = (folder / "agent.sock").string();
    const auto tokenPath = (folder / "token").string();
    const auto logPath = (folder / "provider-stderr.log").string();
    const auto token = randomToken();
    // The temporary stream closes at the end of this statement, so the token is on disk before any
    // other process is given its path.
    std::ofstream(tokenPath) << token << "\n";

    std::cout << "Orvik computer-use provider demo\n"
              << "  scene     " << ORVIK_DEMO_SCENE << "\n"
              << "  socket    " << socketPath << "\n"
              << "  host      this process (pid " << ::getpid()
              << "), listed by the simulated workspace as app.orviktenzel.desktop\n";
    const auto provider =
        spawnProgram(simulator,
                     {"orvik-computer-use-sim", "--scene", ORVIK_DEMO_SCENE, "--trust",
                      std::to_string(::getpid()) + "=app.orviktenzel.desktop", "--", "--agent",
                      socketPath, "--token-file", tokenPath},
                     logPath);
    if (!provider) {
        std::cerr << "orvik-demo: cannot start " << simulator << "\n";
        return 1;
    }
    std::cout << "  provider  orvik-computer-use-sim, pid " << *provider << "\n";

    bool asExpected = true;
    printSection("A client that is not the host's sidecar");
    if (auto stranger = DemoConnection::open(socketPath, connectPatience)) {
        asExpected = runStep(*stranger,
                             {"The right token from a process that is not the sidecar", "handshake",
                              nullptr, TokenUse::right},
                             1, token);
    } else {
        std::cout << "The provider's socket did not open.\n";
        asExpected = false;
    }

    if (asExpected) {
        printSection("The host's sidecar (a child of the host)");
        // Only the text of this path matters: no script is created there, and main in the copy
        // just compares its ending.
        const std::string script = (folder / "out/main/computer-sidecar.js").string();
        const auto sidecar =
            spawnProgram(self.string(), {"orvik-demo", script, socketPath, tokenPath});
        const auto sidecarStatus =
            sidecar ? waitForExit(*sidecar, exitPatience) : std::optional<int>();
        // An empty status never equals 0, so a sidecar that did not start or gave no status in
        // time counts as failed, like one with a nonzero exit.
        asExpected = sidecarStatus == 0;
    }

    printSection("How the provider ended");
    auto status = waitForExit(*provider, exitPatience);
    // Having to send SIGTERM makes the demo fail, even if the provider then exits with 0.
    if (!status) {
        ::kill(*provider, SIGTERM);
        status = waitForExit(*provider, exitPatience);
        std::cout << "The provider was still running and has been stopped.\n";
        asExpected = false;
    } else {
        std::cout << "orvik-computer-use-sim exited with status " << *status << "\n";
        asExpected = asExpected && *status == 0;
    }
    // Read after the waits above, so that lines written during the provider's shutdown are
    // included.
    std::ifstream log(logPath);
    for (std::string line; std::getline(log, line);)
        std::cout << "  standard error: " << line << "\n";
    std::cout << "The socket file " << (fs::exists(socketPath) ? "is" : "is not")
              << " left on disk, as the provider never removes it.\n";
    std::error_code ignored;
    // With an error_code a failed removal does not throw, so it cannot change the demo's result.
    fs::remove_all(folder, ignored);
    std::cout << (asExpected ? "\nDemo finished as expected.\n"
                             : "\nThe demo did not go as expected.\n");
    return asExpected ? 0 : 1;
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
