#include "process/process_support.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <stdexcept>
#include <thread>

namespace orvik::testing {

std::string executable(const std::string& name) {
    // The build names each program's place and builds it before these tests.
    static const std::map<std::string, std::string> programs{
        {"orvik-computer-use-macos", ORVIK_PROVIDER_PROGRAM},
        {"orvik-computer-use-sim", ORVIK_SIM_PROGRAM},
        {"orvik-demo", ORVIK_DEMO_PROGRAM},
#ifdef ORVIK_LINUX_PROVIDER_PROGRAM
        {"orvik-computer-use-linux", ORVIK_LINUX_PROVIDER_PROGRAM},
#endif
    };
    const auto found = programs.find(name);
    if (found == programs.end())
        throw std::invalid_argument("not a program these tests know: " + name);
    return found->second;
}

namespace {

// The provider chooses the Linux desktop when one answers; these tests are
// about the provider itself, on the simulated desktop.
class WithoutDisplay : public ::testing::Environment {
  public:
    void SetUp() override { ::unsetenv("DISPLAY"); }
};

[[maybe_unused]] const auto* const registered =
    ::testing::AddGlobalTestEnvironment(new WithoutDisplay);

} // namespace

std::string afterSimulatedDesktopNote(const std::string& standardError) {
    const std::string note = "orvik-computer-use-macos: on an empty simulated desktop: ";
    const auto end = standardError.find('\n');
    EXPECT_TRUE(standardError.starts_with(note) && end != std::string::npos) << standardError;
    return end == std::string::npos ? standardError : standardError.substr(end + 1);
}

std::string sourceFile(const std::string& relativePath) {
    // The build names the source tree it was configured from.
    return (std::filesystem::path(ORVIK_SOURCE_DIR) / relativePath).lexically_normal().string();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

bool waitForSocketFile(const std::string& path) {
    const auto giveUp = std::chrono::steady_clock::now() + generousWait;
    while (!std::filesystem::is_socket(path)) {
        if (std::chrono::steady_clock::now() >= giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

} // namespace orvik::testing
