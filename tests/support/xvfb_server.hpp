#pragma once

// A private virtual X server (Xvfb) for tests that need a real X display. It
// takes the first free display number, so tests running side by side do not collide.

#include "support/child_process.hpp"

#include <optional>
#include <string>

namespace orvik::testing {

class XvfbServer {
  public:
    // Starts the server and waits until it accepts connections; throws on failure.
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // The display name, such as ":3".
    const std::string& display() const { return display_; }

    // Loads a new keymap for `layout` (and `variant`) with setxkbmap; throws on failure.
    void setLayout(const std::string& layout, const std::string& variant = "") const;

  private:
    std::optional<ChildProcess> server_;
    std::string display_;
};

} // namespace orvik::testing
