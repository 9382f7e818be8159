#pragma once

#include "desktop/desktop_session.hpp"
#include "desktop_provider.hpp"
#include "pyatspi_walker.hpp"

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <sys/types.h>

namespace orvik::bench {

// One application window that the benchmark reads through the provider and
// walks with the pyatspi script.
class ObservedWindow {
  public:
    // Waits, for at most `patience`, until "getAppState" of the application
    // with process `pid` succeeds and its outline holds `readyText` (once the
    // application has built the tree the benchmark should read), then starts
    // the walk script on the window that answer names and walks it once.
    ObservedWindow(DesktopProvider& provider, const desktop_test::DesktopSession& session,
                   pid_t pid, const std::string& readyText, std::chrono::seconds patience);

    // Answers "getAppState" for the window's application; throws when it failed.
    nlohmann::json getAppState(bool withScreenshot);

    // Lets the accessibility service's bulk-facts table of the last request age
    // out, so that every timed request reads the application afresh as one
    // after an action would, instead of reusing the previous request's table.
    void waitUntilTableExpired() const;

    PyatspiWalker& walker() { return *walker_; }
    // The first walk also asks every object for its interfaces, which
    // libatspi keeps for the object's life; the benchmark times later walks.
    const WalkFigures& coldWalk() const { return coldWalk_; }

  private:
    using Clock = std::chrono::steady_clock;

    // The window's title once "getAppState" succeeds with `readyText` in the
    // outline; otherwise nothing, and `notReady` says why.
    std::optional<std::string> readyTitle(const std::string& readyText, std::string& notReady);

    DesktopProvider& provider_;
    std::string application_;
    Clock::time_point lastSnapshotStart_;
    std::unique_ptr<PyatspiWalker> walker_;
    WalkFigures coldWalk_;
};

} // namespace orvik::bench
