#include "app/apps/app_listing.hpp"

#include "core/text/name_comparison.hpp"
#include "core/text/unicode_text.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace orvik::app {

namespace {

bool isListable(const platform::RunningApplication& record) {
    return !record.isTerminated && record.activationPolicy == platform::ActivationPolicy::regular &&
           record.localizedName && !record.localizedName->empty() && record.pid > 0 &&
           record.isAlive;
}

// Second instances of one bundle share its key; applications without a
// bundle identifier, or whose identifier nothing vouches for, are keyed by
// pid, so that a process declaring another's identifier cannot hide it.
std::string identityKey(const platform::RunningApplication& record) {
    if (record.bundleIdentifier && record.identityVouched)
        return core::lowercased(*record.bundleIdentifier);
    return "pid:" + std::to_string(record.pid);
}

} // namespace

std::vector<AppDescriptor> listApps(platform::Workspace& workspace) {
    std::vector<AppDescriptor> apps;
    std::set<std::string> seen;
    for (const auto& record : workspace.runningApplications()) {
        if (isListable(record) && seen.insert(identityKey(record)).second)
            apps.push_back(describe(record));
    }
    const core::LocalizedCaseInsensitiveOrder byName;
    std::stable_sort(apps.begin(), apps.end(), [&](const AppDescriptor& a, const AppDescriptor& b) {
        if (a.app.isActive != b.app.isActive)
            return a.app.isActive;
        return byName.less(a.name, b.name);
    });
    return apps;
}

nlohmann::json listAppsResult(platform::Workspace& workspace) {
    auto apps = nlohmann::json::array();
    for (const auto& app : listApps(workspace))
        apps.push_back(appJson(app));
    return {{"apps", std::move(apps)}};
}

} // namespace orvik::app
