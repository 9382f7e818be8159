/*
 * Gives tests access to a running desktop session through the files in its directory. The
 * constructor parses the env file once into a map, which variable() searches and spawn() passes on
 * to new processes; startedPid() instead reads a pid file on each call. A missing session,
 * variable or pid throws, so a test stops with a message that names it.
 */
#include "desktop/desktop_session.hpp"

#include "support/child_process.hpp"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace orvik::desktop_test {

namespace {

// Undoes the shell's backslash quoting of one value ("printf %q" of a value
// without control characters).
std::string unquote(const std::string& quoted) {
    std::string value;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size()) {
            ++i;
        }
        value.push_back(quoted[i]);
    }
    return value;
}

} // namespace

DesktopSession::DesktopSession() {
    const char* directory = std::getenv("ORVIK_DESKTOP_SESSION_DIR");
    if (!directory) {
        throw std::runtime_error("ORVIK_DESKTOP_SESSION_DIR is not set: run through ctest");
    }
    directory_ = directory;
    std::ifstream file(directory_ + "/env");
    if (!file) {
        throw std::runtime_error("no desktop session in " + directory_);
    }
    const std::string prefix = "export ";
    for (std::string line; std::getline(file, line);) {
        const auto equals = line.find('=');
        // Only the first equals sign splits the line: "export A=b=c" sets A to "b=c". Other lines
        // are skipped.
        if (line.rfind(prefix, 0) == 0 && equals != std::string::npos) {
            variables_[line.substr(prefix.size(), equals - prefix.size())] =
                unquote(line.substr(equals + 1));
        }
    }
}

const std::string& DesktopSession::variable(const std::string& name) const {
    auto it = variables_.find(name);
    if (it == variables_.end()) {
        throw std::runtime_error("the desktop session has no " + name);
    }
    return it->second;
}

pid_t DesktopSession::startedPid(const std::string& application) const {
    std::ifstream file(directory_ + "/" + application + ".pid");
    pid_t pid = 0;
    // A file that is absent and one that does not start with a number both fail here.
    if (!(file >> pid)) {
        throw std::runtime_error("the desktop session did not start " + application);
    }
    return pid;
}

pid_t DesktopSession::spawn(const std::vector<std::string>& arguments) const {
    testing::ChildOptions options{.discardOutput = true};
    options.environment.insert(variables_.begin(), variables_.end());
    // The first item is the program and the rest are its arguments, so the list must not be empty.
    testing::ChildProcess child(arguments.front(),
                                std::vector<std::string>(arguments.begin() + 1, arguments.end()),
                                options);
    return child.release();
}

} // namespace orvik::desktop_test
