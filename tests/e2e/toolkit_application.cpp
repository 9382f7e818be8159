/*
 * Describes how each application of the matrix is launched, and gives tests the steps to start
 * one, find its windows and lines, and read its effects. Descriptions are built on first use and
 * then shared by reference. A test calls start first, since everything else uses the process it
 * creates. Windows and outlines come through the provider, while witnessed reads AT-SPI or the
 * program's output, so an effect is confirmed independently of the provider.
 */
#include "e2e/toolkit_application.hpp"

#include "desktop/x_tools.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace orvik::e2e {

const ToolkitApplication& qtWidgets() {
    // Qt 5 offers its tree only when a screen reader is said to run, which
    // the session's accessibility bus does not say (it sets IsEnabled, not
    // ScreenReaderEnabled).
    static const ToolkitApplication application{
        {ORVIK_QT_WIDGETS_PROGRAM},
        {{"QT_QPA_PLATFORM", "xcb"}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}},
        "push button"};
    return application;
}

const ToolkitApplication& gtk4WidgetFactory() {
    // With its default renderer, GL on the software rasteriser, GTK 4 on the
    // headless display spends its main loop drawing and does not join the
    // accessibility bus; drawn by cairo it does at once.
    static const ToolkitApplication application{
        {"gtk4-widget-factory"}, {{"GSK_RENDERER", "cairo"}}, "frame"};
    return application;
}

const ToolkitApplication& firefoxForm() {
    static const ToolkitApplication application = firefox("form.html", {{"entry", "Note", true}});
    return application;
}

const ToolkitApplication& firefoxList() {
    static const ToolkitApplication application = firefox("list.html");
    return application;
}

const ToolkitApplication& chromiumForm() {
    static const ToolkitApplication application = chromium("form.html");
    return application;
}

const ToolkitApplication& chromiumList() {
    static const ToolkitApplication application = chromium("list.html");
    return application;
}

// Launches with the test's own profile folder, then waits for each settling condition in turn. An
// exception here ends the test before it acts on a half-built window.
void ToolkitTest::start(const ToolkitApplication& application) {
    const auto launch = prepareLaunch(application, profile_.path());
    application_ = startApplication(launch.command, application.readyRole, launch.environment);
    for (const auto& settled : application.settledWhen) {
        // An element counts once its name matches, it is showing and, where the condition asks for
        // it, it lists at least one action.
        const auto hasSettled = [&] {
            for (const auto& element : probe(application_->pid()).elements(settled.role))
                if (element["name"] == settled.name && hasState(element, "showing") &&
                    (!settled.offersActions || !element["actions"].empty()))
                    return true;
            return false;
        };
        // The limit holds per condition, so two conditions may take up to a minute together.
        if (!desktop_test::eventually(hasSettled, std::chrono::seconds(30)))
            throw std::runtime_error(settled.role + " " + settled.name + " did not settle");
    }
}

// Uses call, not result, so a refused request records no failure: the defaults turn it into an
// empty list and the answer is null. With duplicate titles the first window listed wins.
json ToolkitTest::findWindowId(const std::string& title) {
    const auto windows = provider.call("listWindows", {{"app", query()}});
    for (const auto& window :
         windows.value("result", json::object()).value("windows", json::array()))
        if (window["title"] == title)
            return window["id"];
    return nullptr;
}

// Records the failure but still returns null, so the caller carries on.
json ToolkitTest::windowId(const std::string& title) {
    auto id = findWindowId(title);
    if (id.is_null())
        ADD_FAILURE() << "no window " << title;
    return id;
}

json ToolkitTest::wholeState(const ToolkitWindow& window) {
    json state;
    desktop_test::eventually(
        [&] {
            // The id is looked up again on each attempt, so a window with no such title adds a
            // failure each time.
            state = provider.call(
                "getAppState",
                {{"app", query()}, {"windowId", windowId(window.title)}, {"noScreenshot", true}});
            // True ends the polling: an error reply is returned at once and not retried, and only
            // a truncated outline is read again. When the minute runs out, the last state is
            // returned as it is.
            return state["ok"] != true ||
                   state["result"]["snapshot"]["truncation"]["truncated"] != true;
        },
        std::chrono::minutes(1));
    // The flag is set only by a successful read, because && skips the exchange after a failed one.
    // It belongs to the test, not the window, so a second window's outline is not compared with
    // its golden file.
    if (state["ok"] == true && !std::exchange(readState_, true))
        expectGoldenOutline(state["result"], window.golden);
    return state;
}

// Throws because there is no line to return; the message holds the whole tree, to show what the
// pattern was tried against.
OutlineLine ToolkitTest::lineOf(const ToolkitWindow& window, const std::string& pattern) {
    const auto state = wholeState(window);
    if (state["ok"] != true)
        throw std::runtime_error("getAppState failed: " + state.dump());
    const auto tree = treeOf(state["result"]);
    const auto line = findLine(tree, pattern);
    if (!line)
        throw std::runtime_error("no line matches " + pattern + " in:\n" + tree);
    return *line;
}

json ToolkitTest::witnessed(const Witness& witness) const {
    if (witness.role.empty()) {
        // getline yields no empty line after a final line break, so "a\nb\n" gives "b"; no output
        // at all gives an empty string.
        std::istringstream output(application_->standardOutput());
        std::string last;
        for (std::string line; std::getline(output, line);)
            last = line;
        return last;
    }
    // The index counts only elements that share the name: among OK, Cancel, OK, index 1 with name
    // OK is the third element.
    std::vector<json> named;
    for (auto& element : probe(application_->pid()).elements(witness.role))
        if (element["name"] == witness.name)
            named.push_back(element);
    if (witness.index >= named.size())
        throw std::runtime_error("no element " + witness.role + " " + witness.name);
    const auto& element = named[witness.index];
    // These two come back as AT-SPI gave them; any other fact is taken as a state name and becomes
    // true or false, so the expected value must have the matching type.
    if (witness.fact == "text" || witness.fact == "value")
        return element[witness.fact];
    return hasState(element, witness.fact);
}

} // namespace orvik::e2e
