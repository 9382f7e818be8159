/*
 * Polls the provider until one application's window is readable, then starts a walk script on that
 * same window. Construction drives it: getAppState is called through readyTitle until the outline
 * holds the wanted text, and the title that comes back picks the window the script walks. Each
 * request also stores its start time, from which waitUntilTableExpired works out how long to
 * sleep.
 */
#include "observed_window.hpp"

#include "linux/atspi/bulk_facts.hpp"

#include <stdexcept>
#include <thread>

namespace orvik::bench {

namespace {

constexpr std::chrono::milliseconds retryPause{200};

} // namespace

ObservedWindow::ObservedWindow(DesktopProvider& provider,
                               const desktop_test::DesktopSession& session, pid_t pid,
                               const std::string& readyText, std::chrono::seconds patience)
    : provider_(provider), application_("pid:" + std::to_string(pid)) {
    const auto deadline = Clock::now() + patience;
    std::string notReady;
    auto title = readyTitle(readyText, notReady);
    while (!title) {
        // The deadline is tested between attempts, so a request under way or the pause can carry
        // the wait past it.
        if (Clock::now() > deadline)
            throw std::runtime_error("the window of " + application_ +
                                     " is not ready: " + notReady);
        std::this_thread::sleep_for(retryPause);
        title = readyTitle(readyText, notReady);
    }
    walker_ = std::make_unique<PyatspiWalker>(session, pid, *title);
    coldWalk_ = walker_->walk();
}

std::optional<std::string> ObservedWindow::readyTitle(const std::string& readyText,
                                                      std::string& notReady) {
    try {
        const auto snapshot = getAppState(false).at("snapshot");
        if (snapshot.at("treeText").get<std::string>().find(readyText) != std::string::npos)
            return snapshot.at("window").at("title").get<std::string>();
        notReady = "its outline shows no '" + readyText + "'";
    } catch (const std::runtime_error& error) {
        // A failed request counts as not ready yet and is retried. nlohmann's own exceptions
        // derive from std::exception instead, so a missing field or unparsable answer leaves the
        // constructor at once.
        notReady = error.what();
    }
    return std::nullopt;
}

nlohmann::json ObservedWindow::getAppState(bool withScreenshot) {
    lastSnapshotStart_ = Clock::now();
    const auto line = provider_.answer(provider_.requestLine(
        "getAppState", {{"app", application_}, {"noScreenshot", !withScreenshot}}));
    auto response = nlohmann::json::parse(line);
    if (!response.at("ok").get<bool>())
        throw std::runtime_error("getAppState failed: " + line);
    return response.at("result");
}

void ObservedWindow::waitUntilTableExpired() const {
    // Returns at once when that moment has passed, so work done since the request counts toward
    // the wait.
    std::this_thread::sleep_until(lastSnapshotStart_ + linux_desktop::BulkFacts::maximumAge +
                                  std::chrono::milliseconds(10));
}

} // namespace orvik::bench
