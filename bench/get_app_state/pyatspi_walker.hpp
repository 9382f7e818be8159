#pragma once

#include "desktop/desktop_session.hpp"
#include "support/child_process.hpp"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/types.h>

namespace orvik::bench {

// What one pyatspi walk of a window took, as the walking script measured it.
struct WalkFigures {
    std::size_t nodes = 0;
    std::uint64_t dbusCalls = 0;
    double seconds = 0;
};

// The pyatspi walk script (pyatspi_walk.py) running on the private desktop
// under the system Python, with the D-Bus call counter preloaded. It starts
// once, so that each walk is timed without the interpreter's start-up.
class PyatspiWalker {
  public:
    // Walks the window titled `windowTitle` of the application with process `pid`.
    PyatspiWalker(const desktop_test::DesktopSession& session, pid_t pid,
                  const std::string& windowTitle);
    ~PyatspiWalker();
    PyatspiWalker(const PyatspiWalker&) = delete;
    PyatspiWalker& operator=(const PyatspiWalker&) = delete;

    // Walks the window once; throws with the script's error output when it fails.
    WalkFigures walk();

  private:
    [[noreturn]] void fail(const std::string& what);

    int commands_ = -1;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> answers_{nullptr, std::fclose};
    std::unique_ptr<testing::ChildProcess> script_;
};

} // namespace orvik::bench
