#pragma once

// How a program of one toolkit is started so that it shows its tree on
// AT-SPI, and the browsers on our pages (tests/e2e/pages), for the tests and
// the benchmarks that start them.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace orvik::e2e {

// An element whose state tells that an application has settled after it
// showed: the element shows, and offers actions where `offersActions` is set.
struct SettledElement {
    std::string role; // its AT-SPI role
    std::string name;
    bool offersActions = false;
};

// A program of one toolkit and what it needs to show its tree on AT-SPI. In
// the command and the environment, "{profile}" names a fresh folder of the
// caller's own and "{pages}" the folder of our test pages.
struct ToolkitApplication {
    std::vector<std::string> command;
    std::map<std::string, std::string> environment;
    // An AT-SPI role of which an element shows once the application is up.
    std::string readyRole;
    // Files put into the profile folder first: name there, file copied.
    std::map<std::string, std::string> profileFiles = {};
    // Elements that settle a moment after the application shows (a browser
    // shows Stop for Reload while its page loads; Firefox fills in a text
    // field's actions late): the application is up once each has settled.
    std::vector<SettledElement> settledWhen = {};
};

// Firefox ESR and Chromium with fresh profiles, kept off the network, showing
// one of our pages (a file name in tests/e2e/pages), settled once Reload shows
// and each of `settled` has settled.
ToolkitApplication firefox(const std::string& page, std::vector<SettledElement> settled = {});
ToolkitApplication chromium(const std::string& page);
// Our GTK 3 window of a 5,000-row tree view and 300 buttons
// (tests/desktop/big_tree_app), window "Big Tree".
ToolkitApplication bigTree();

// The command and environment that start `application` with `profile` as its
// profile folder, into which its profile files are copied first.
struct Launch {
    std::vector<std::string> command;
    std::map<std::string, std::string> environment;
};
Launch prepareLaunch(const ToolkitApplication& application, const std::filesystem::path& profile);

} // namespace orvik::e2e
