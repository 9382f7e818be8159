/*
 * Runs the walk script as a child process and talks to it over two pipes: one command line in, one
 * line of three numbers back. The constructor sets up pipes and child, walk makes one round trip,
 * and a broken trip ends in an exception that carries the script's error output. Answers have no
 * identifier, so one trip must finish before the next begins.
 */
#include "pyatspi_walker.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace orvik::bench {

namespace {

// Both ends close on exec: the script gets its ends as its standard input and
// output only, so it sees end of input once we close ours.
std::array<int, 2> pipeClosingOnExec() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) != 0)
        throw std::runtime_error(std::string("pipe: ") + std::strerror(errno));
    return ends;
}

} // namespace

PyatspiWalker::PyatspiWalker(const desktop_test::DesktopSession& session, pid_t pid,
                             const std::string& windowTitle) {
    const auto toScript = pipeClosingOnExec();
    const auto fromScript = pipeClosingOnExec();
    testing::ChildOptions options{
        .descriptors = {{toScript[0], STDIN_FILENO}, {fromScript[1], STDOUT_FILENO}}};
    for (const char* name : {"DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"})
        options.environment[name] = session.variable(name);
    options.environment["LD_PRELOAD"] = ORVIK_DBUS_CALL_COUNTER;
    // The parent's copies of the child's two ends are closed right after the start. If it kept the
    // write end of the answer pipe, fgets would never see end of file once the script had ended.
    script_ = std::make_unique<testing::ChildProcess>(
        ORVIK_SYSTEM_PYTHON,
        std::vector<std::string>{ORVIK_PYATSPI_WALK_SCRIPT, std::to_string(pid), windowTitle},
        options);
    ::close(toScript[0]);
    ::close(fromScript[1]);
    commands_ = toScript[1];
    answers_.reset(::fdopen(fromScript[0], "r"));
}

PyatspiWalker::~PyatspiWalker() {
    // End of input ends the script; the child's destructor waits for it.
    if (commands_ >= 0)
        ::close(commands_);
    if (script_)
        script_->waitForExit();
}

WalkFigures PyatspiWalker::walk() {
    static constexpr std::string_view command = "walk\n";
    // Five bytes are far below PIPE_BUF, so the pipe takes them whole or the write fails; no loop
    // for partial writes is needed.
    if (::write(commands_, command.data(), command.size()) != static_cast<ssize_t>(command.size()))
        fail("the pyatspi walk script does not take commands");
    std::array<char, 256> line{};
    if (!std::fgets(line.data(), line.size(), answers_.get()))
        fail("the pyatspi walk script ended");
    WalkFigures figures;
    std::istringstream fields(line.data());
    // A line "1200 5400 0.35" gives 1200 nodes, 5400 calls and 0.35 seconds; a missing or
    // non-numeric field makes the stream false.
    if (!(fields >> figures.nodes >> figures.dbusCalls >> figures.seconds))
        fail(std::string("the pyatspi walk script answered '") + line.data() + "'");
    return figures;
}

void PyatspiWalker::fail(const std::string& what) {
    // Waiting first gives a script that is ending time to finish the error text read next.
    script_->waitForExit(std::chrono::seconds(2));
    throw std::runtime_error(what + ": " + script_->standardError());
}

} // namespace orvik::bench
