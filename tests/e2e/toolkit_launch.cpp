#include "e2e/toolkit_launch.hpp"

#include <utility>

namespace orvik::e2e {

// Both browsers are made to offer their tree on AT-SPI whatever the desktop
// says, and to reach no network: Firefox through the preferences of its
// profile, Chromium through its switches. Chromium runs without its sandbox,
// which needs a user other than root.
ToolkitApplication firefox(const std::string& page, std::vector<SettledElement> settled) {
    settled.push_back({"push button", "Reload"});
    return {
        {"firefox-esr", "--no-remote", "--profile", "{profile}", "file://{pages}/" + page},
        {{"GNOME_ACCESSIBILITY", "1"}, {"MOZ_CRASHREPORTER_DISABLE", "1"}, {"HOME", "{profile}"}},
        "heading",
        {{"user.js", std::string(ORVIK_E2E_PAGES) + "/firefox-user.js"}},
        std::move(settled)};
}

ToolkitApplication chromium(const std::string& page) {
    return {{"chromium", "--user-data-dir={profile}", "--no-first-run",
             "--no-default-browser-check", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--disable-default-apps",
             "--proxy-server=127.0.0.1:9", "--force-renderer-accessibility", "--disable-gpu",
             "--password-store=basic", "--no-sandbox", "--test-type", "file://{pages}/" + page},
            {{"HOME", "{profile}"}},
            "heading",
            {},
            {{"push button", "Reload"}}};
}

// Its frame is looked for, not a cell: a probe that lists 20,004 cells takes
// longer than a probe may.
ToolkitApplication bigTree() {
    return {{ORVIK_BIG_TREE_PROGRAM}, {}, "frame"};
}

Launch prepareLaunch(const ToolkitApplication& application, const std::filesystem::path& profile) {
    const auto expanded = [&](std::string text) {
        for (const auto& [name, value] :
             {std::pair<std::string, std::string>{"{profile}", profile.string()},
              {"{pages}", ORVIK_E2E_PAGES}}) {
            for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at))
                text.replace(at, name.size(), value);
        }
        return text;
    };
    for (const auto& [name, source] : application.profileFiles)
        std::filesystem::copy_file(source, profile / name);
    Launch launch;
    for (const auto& part : application.command)
        launch.command.push_back(expanded(part));
    for (const auto& [name, value] : application.environment)
        launch.environment[name] = expanded(value);
    return launch;
}

} // namespace orvik::e2e
