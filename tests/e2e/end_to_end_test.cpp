/*
 * Compares outlines with golden files and starts applications for the tests built on the fixture.
 * The comparison gathers masks from the result and the session and leaves the replacing to
 * maskedOutline; the start polls AT-SPI through a probe until an element of the awaited role
 * shows.
 */
#include "e2e/end_to_end_test.hpp"

#include "desktop/x_tools.hpp"
#include "e2e/golden_outline.hpp"
#include "support/golden_file.hpp"

#include <algorithm>

namespace orvik::e2e {

void EndToEndTest::expectGoldenOutline(const json& result, const std::string& window, Focus focus,
                                       std::source_location caller) const {
    const auto pid = result["snapshot"]["app"]["pid"].get<pid_t>();
    const auto tree = treeOf(result);
    // Masks apply in the order they are added. The focus sentence goes first because its value is
    // cut from the unmasked tree: a path or process id replaced inside it earlier would leave
    // nothing to match.
    std::vector<OutlineMask> masks;
    // The sentence follows the outline's last empty line.
    if (const auto lastBreak = tree.rfind("\n\n");
        focus == Focus::sharedApplication && lastBreak != std::string::npos)
        masks.push_back({tree.substr(lastBreak + 2), "<focus left by earlier tests>"});
    masks.push_back({"(pid " + std::to_string(pid) + ")", "(pid <pid>)"});
    masks.push_back({desktop.variable("ORVIK_DESKTOP_SESSION"), "<session>"});
    masks.push_back({ORVIK_E2E_PAGES, "<pages>"});
    testing::expectMatchesGolden(maskedOutline(tree, masks),
                                 "tests/golden/e2e/" + window + ".outline.txt", caller);
}

std::unique_ptr<testing::ChildProcess>
EndToEndTest::startApplication(const std::vector<std::string>& command, const std::string& role,
                               const std::map<std::string, std::string>& environment) {
    auto options = insideSession(desktop);
    // Set after the session's variables, so the caller's value wins for the same name.
    for (const auto& [name, value] : environment)
        options.environment[name] = value;
    auto application = std::make_unique<testing::ChildProcess>(
        command.front(), std::vector<std::string>(command.begin() + 1, command.end()), options);
    // Showing alone: GTK 4.8 marks no element enabled, only sensitive.
    const auto shows = [&] {
        // Only std::runtime_error counts as not ready yet; a JSON parse error is not one and ends
        // the wait at once.
        try {
            const auto found = probe(application->pid()).elements(role);
            return std::any_of(found.begin(), found.end(),
                               [](const json& element) { return hasState(element, "showing"); });
        } catch (const std::runtime_error&) {
            return false; // not on the accessibility bus yet
        }
    };
    if (!desktop_test::eventually(shows, std::chrono::seconds(30)))
        throw std::runtime_error(command.front() + " showed no " + role);
    return application;
}

} // namespace orvik::e2e
