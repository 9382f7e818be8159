#include "app/apps/bundle_launcher.hpp"

#include "lowlevel/system/subprocess.hpp"

namespace orvik::app {

OpenCommandLauncher::OpenCommandLauncher(std::string program) : program_(std::move(program)) {}

void OpenCommandLauncher::openBundle(const std::string& bundleId) {
    if (bundleId.empty() || bundleId.front() == '-')
        return;
    // The outputs are read and dropped rather than left in pipes, so that a
    // talkative program can never fill a pipe and block the wait.
    lowlevel::runSubprocess({.program = program_,
                             .arguments = {"-b", bundleId},
                             .standardOutput = lowlevel::ChildOutput::discard,
                             .standardError = lowlevel::ChildOutput::discard});
}

} // namespace orvik::app
