/*
 * Runs xprop and xwininfo on the session's display and turns their printed text into numbers,
 * strings, atom names and geometry. Numbers and atoms take the same path: the tool's first line is
 * cut down to its values and then split at commas. Strings are picked out by their quotes instead,
 * since a title may itself contain commas. Frame geometry and the search for a process's window
 * are built on these readers, and a tool that fails throws through all of them.
 */
#include "desktop/x_tools.hpp"

#include "support/child_process.hpp"

#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace orvik::desktop_test {

namespace {

std::vector<std::string> propertyArguments(std::uint32_t window, const std::string& property) {
    if (window == 0)
        return {"-root", property};
    return {"-id", std::to_string(window), property};
}

// The part of xprop's first line after "=" (values) or "#" (window ids); empty when not found.
std::string valuesOf(const std::string& output) {
    // "_NET_WM_PID(CARDINAL) = 4242" gives "4242", and "_NET_ACTIVE_WINDOW(WINDOW): window id #
    // 0x1400003" gives "0x1400003". The line for an unset property contains neither mark and gives
    // an empty text.
    const std::string line = output.substr(0, output.find('\n'));
    const auto equals = line.find(" = ");
    if (equals != std::string::npos)
        return line.substr(equals + 3);
    const auto hash = line.find(" # ");
    return hash == std::string::npos ? std::string() : line.substr(hash + 3);
}

std::vector<std::string> splitValues(const std::string& values) {
    std::vector<std::string> items;
    std::stringstream stream(values);
    // "12, 34" becomes "12" and "34" with the blanks around them removed. Items that are blank
    // throughout are dropped, so an empty text gives an empty list and not a list with one empty
    // item.
    for (std::string item; std::getline(stream, item, ',');) {
        const auto first = item.find_first_not_of(" \t\n");
        if (first != std::string::npos)
            items.push_back(item.substr(first, item.find_last_not_of(" \t\n") - first + 1));
    }
    return items;
}

} // namespace

std::string runXTool(const DesktopSession& session, const std::string& program,
                     const std::vector<std::string>& arguments) {
    std::vector<std::string> withDisplay{"-display", session.variable("DISPLAY")};
    withDisplay.insert(withDisplay.end(), arguments.begin(), arguments.end());
    auto done = testing::runToEnd("/usr/bin/" + program, withDisplay);
    if (done.status != 0)
        throw std::runtime_error(program + " failed: " + done.err);
    return done.out;
}

std::vector<std::uint32_t> propertyNumbers(const DesktopSession& session, std::uint32_t window,
                                           const std::string& property) {
    // Base 0 lets stoul read decimal numbers as well as window ids written with 0x. An item that
    // does not begin with a number makes it throw, so this suits numeric properties only.
    std::vector<std::uint32_t> numbers;
    for (const auto& item :
         splitValues(valuesOf(runXTool(session, "xprop", propertyArguments(window, property)))))
        numbers.push_back(static_cast<std::uint32_t>(std::stoul(item, nullptr, 0)));
    return numbers;
}

std::vector<std::string> propertyStrings(const DesktopSession& session, std::uint32_t window,
                                         const std::string& property) {
    const std::string out = runXTool(session, "xprop", propertyArguments(window, property));
    std::vector<std::string> strings;
    // A backslash and the character after it are taken as a pair, so an escaped quote does not end
    // the string. The escapes stay in the result as xprop printed them. WM_CLASS yields two
    // strings, the instance first and the class second.
    static const std::regex quoted("\"((?:[^\"\\\\]|\\\\.)*)\"");
    for (std::sregex_iterator it(out.begin(), out.end(), quoted), end; it != end; ++it)
        strings.push_back((*it)[1]);
    return strings;
}

std::vector<std::string> propertyAtoms(const DesktopSession& session, std::uint32_t window,
                                       const std::string& property) {
    return splitValues(valuesOf(runXTool(session, "xprop", propertyArguments(window, property))));
}

Geometry windowGeometry(const DesktopSession& session, std::uint32_t window) {
    const std::string out = runXTool(session, "xwininfo", {"-id", std::to_string(window)});
    // Takes the first number after the label and a colon. A minus sign is allowed because a window
    // can begin left of or above the screen.
    auto number = [&](const std::string& label) {
        std::smatch match;
        if (!std::regex_search(out, match, std::regex(label + ":\\s+(-?\\d+)")))
            throw std::runtime_error("xwininfo gave no " + label);
        return std::stod(match[1]);
    };
    return {number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"),
            number("Height")};
}

Geometry frameGeometry(const DesktopSession& session, std::uint32_t window) {
    Geometry geometry = windowGeometry(session, window);
    const auto extents = propertyNumbers(session, window, "_NET_FRAME_EXTENTS");
    // The extents come in the order left, right, top, bottom. A window at 100, 100 of 600 by 400
    // with extents 5, 5, 20, 5 has its frame at 95, 80 with a size of 610 by 425. When the
    // property is unset, the window's own geometry is returned.
    if (extents.size() == 4) {
        geometry.x -= extents[0];
        geometry.y -= extents[2];
        geometry.width += extents[0] + extents[1];
        geometry.height += extents[2] + extents[3];
    }
    return geometry;
}

std::uint32_t clientWindowOf(const DesktopSession& session, pid_t pid) {
    // Each window costs a further run of xprop. Windows that state no pid are skipped, and if a
    // process has several windows the first in the client list is returned.
    for (auto window : propertyNumbers(session, 0, "_NET_CLIENT_LIST")) {
        const auto owner = propertyNumbers(session, window, "_NET_WM_PID");
        if (!owner.empty() && owner.front() == static_cast<std::uint32_t>(pid))
            return window;
    }
    throw std::runtime_error("no client window of pid " + std::to_string(pid));
}

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!condition()) {
        // The condition is tried once more when time is up, so a change during the last pause
        // still counts. Patience limits only the waiting: a slow condition can make the call last
        // longer, and an exception from it ends the polling.
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

} // namespace orvik::desktop_test
