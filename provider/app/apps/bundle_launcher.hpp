#pragma once

#include <string>

namespace orvik::app {

// Launches an application by bundle identifier, or brings it forward when it
// already runs. Never fails from the caller's point of view.
class BundleLauncher {
  public:
    virtual ~BundleLauncher() = default;
    virtual void openBundle(const std::string& bundleId) = 0;
};

// Runs the system's "open -b <bundle id>" and waits for it to exit. The
// program's output goes to pipes whose content is thrown away; a program that
// cannot be started is ignored. A bundle identifier that is empty or begins with "-"
// is never passed on, so that it cannot be read as an option.
class OpenCommandLauncher final : public BundleLauncher {
  public:
    explicit OpenCommandLauncher(std::string program = "/usr/bin/open");
    void openBundle(const std::string& bundleId) override;

  private:
    std::string program_;
};

} // namespace orvik::app
