#pragma once

#include "desktop/desktop_session.hpp"
#include "support/child_process.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orvik::desktop_test {

// Starts the scripted hostile application (tests/desktop/hostile_peer) in the
// session and waits until it is registered; null (with a failure) when it
// never gets there.
inline std::unique_ptr<testing::ChildProcess>
startHostilePeer(const DesktopSession& session, const std::vector<std::string>& arguments) {
    testing::ChildOptions options;
    options.environment.insert(session.variables().begin(), session.variables().end());
    auto peer =
        std::make_unique<testing::ChildProcess>(ORVIK_HOSTILE_PEER_PROGRAM, arguments, options);
    for (auto giveUp = std::chrono::steady_clock::now() + testing::generousWait;
         peer->standardOutput().empty() && peer->isRunning() &&
         std::chrono::steady_clock::now() < giveUp;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    }
    if (peer->standardOutput() != "ready\n") {
        ADD_FAILURE() << "the hostile peer did not start: " << peer->standardError();
        return nullptr;
    }
    return peer;
}

} // namespace orvik::desktop_test
