#pragma once

// The private desktop the test fixture started (scripts/desktop-session.sh):
// its environment and the processes it started.

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvik::desktop_test {

class DesktopSession {
  public:
    // Reads the session named by ORVIK_DESKTOP_SESSION_DIR; throws when there is none.
    DesktopSession();

    const std::string& directory() const { return directory_; }
    // A variable of the session's environment file; throws when absent.
    const std::string& variable(const std::string& name) const;
    // Every variable of the session's environment file.
    const std::map<std::string, std::string>& variables() const { return variables_; }
    // The pid of an application the session started ("widget-factory", "mousepad", "zenity").
    pid_t startedPid(const std::string& application) const;

    // Starts a program inside the session (its environment added to ours),
    // output to /dev/null; the caller ends it.
    pid_t spawn(const std::vector<std::string>& arguments) const;

  private:
    std::string directory_;
    std::map<std::string, std::string> variables_;
};

} // namespace orvik::desktop_test
