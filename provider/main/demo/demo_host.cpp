#include "demo_host.hpp"

#include "demo_processes.hpp"
#include "lowlevel/system/spawn.hpp"

#include <csignal>
#include <fstream>
#include <iostream>
#include <random>
#include <unistd.h>

namespace orvik::demo {

namespace fs = std::filesystem;

namespace {

constexpr auto exitPatience = std::chrono::seconds(20);

std::string randomToken() {
    std::random_device random;
    std::string token;
    for (int i = 0; i < 32; ++i)
        token.push_back("0123456789abcdef"[random() % 16]);
    return token;
}

} // namespace

std::optional<HostFolder> HostFolder::create(const std::string& prefix) {
    std::string folderTemplate = "/tmp/" + prefix + "-XXXXXX";
    if (!::mkdtemp(folderTemplate.data()))
        return std::nullopt;
    HostFolder folder(folderTemplate, randomToken());
    std::ofstream(folder.tokenPath()) << folder.token() << "\n";
    return folder;
}

HostFolder::HostFolder(HostFolder&& other) noexcept
    : path_(std::exchange(other.path_, {})), token_(std::move(other.token_)) {}

HostFolder::~HostFolder() {
    if (path_.empty())
        return;
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::optional<pid_t> HostFolder::startProvider(const std::string& program,
                                               std::vector<std::string> arguments) const {
    arguments.insert(arguments.end(), {"--agent", socketPath(), "--token-file", tokenPath()});
    return spawnProgram(program, arguments, providerLogPath());
}

bool HostFolder::runSidecar(const std::string& programName,
                            const std::vector<std::string>& extraArguments,
                            std::chrono::seconds patience) const {
    const auto script = (path_ / std::string(sidecarScript).substr(1)).string();
    std::vector<std::string> arguments{programName, script, socketPath(), tokenPath()};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    const auto sidecar = spawnProgram(ownExecutablePath(), arguments);
    if (!sidecar)
        return false;
    const auto status = lowlevel::waitForExit(*sidecar, patience).status;
    if (!status) {
        ::kill(*sidecar, SIGTERM);
        lowlevel::waitForExit(*sidecar, exitPatience);
        std::cout << "The sidecar did not finish in time and has been stopped.\n";
    }
    return status == 0;
}

bool HostFolder::reportProviderEnd(pid_t provider, const std::string& programName) const {
    printSection("How the provider ended");
    bool asExpected = true;
    auto status = lowlevel::waitForExit(provider, exitPatience).status;
    if (!status) {
        ::kill(provider, SIGTERM);
        status = lowlevel::waitForExit(provider, exitPatience).status;
        std::cout << "The provider was still running and has been stopped.\n";
        asExpected = false;
    } else {
        std::cout << programName << " exited with status " << *status << "\n";
        asExpected = *status == 0;
    }
    std::ifstream log(providerLogPath());
    for (std::string line; std::getline(log, line);)
        std::cout << "  standard error: " << line << "\n";
    std::cout << "The socket file " << (fs::exists(socketPath()) ? "is" : "is not")
              << " left on disk, as the provider never removes it.\n";
    return asExpected;
}

std::string readToken(const std::string& tokenPath) {
    std::ifstream file(tokenPath);
    std::string text;
    std::getline(file, text);
    return text;
}

int finishDemo(bool asExpected) {
    std::cout << (asExpected ? "\nDemo finished as expected.\n"
                             : "\nThe demo did not go as expected.\n");
    return asExpected ? 0 : 1;
}

} // namespace orvik::demo
