/*
 * Resolves the text of an application query into a running application, refusing blocked bundle
 * ids along the way. The trimmed query is tried as a process id first, then tested against the
 * block list, and last compared with the listed applications. The pid path asks the workspace
 * directly, so the listing's filters and its merging of instances do not apply there. Each failure
 * leaves as a coded ProviderError, so a caller gets either a descriptor or an exception.
 */
#include "app/apps/app_resolution.hpp"

#include "app/apps/app_listing.hpp"
#include "core/text/decimal_integer.hpp"
#include "core/text/name_comparison.hpp"
#include "core/text/unicode_whitespace.hpp"
#include "core/wire/provider_error.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace orvik::app {

namespace {

constexpr std::array<std::string_view, 8> blockedBundleIds = {
    "com.1password.1password",         "com.1password.safari",   "com.bitwarden.desktop",
    "com.dashlane.dashlanephonefinal", "com.lastpass.LastPass",  "com.nordsec.nordpass",
    "me.proton.pass.electron",         "me.proton.pass.catalyst"};

constexpr std::string_view pidPrefix = "pid:";

[[noreturn]] void throwBlocked(std::string_view what) {
    throw core::ProviderError::coded(core::ErrorCode::appBlocked,
                                     "app '" + std::string(what) + "' is blocked for safety");
}

[[noreturn]] void throwNotFound(std::string_view query) {
    throw core::ProviderError::coded(core::ErrorCode::appNotFound,
                                     "app '" + std::string(query) + "' not found");
}

// The process identifier of a "pid:<n>" query when n is a positive 32-bit
// integer; other queries are names.
std::optional<pid_t> queriedPid(std::string_view query) {
    if (!query.starts_with(pidPrefix))
        return std::nullopt;
    auto pid = core::parseDecimalInteger<std::int32_t>(query.substr(pidPrefix.size()));
    // A query such as "pid:0" is not an error here: it falls through to the name search and
    // normally ends as not found.
    if (!pid || *pid < 1)
        return std::nullopt;
    return *pid;
}

AppDescriptor resolvePid(platform::Workspace& workspace, pid_t pid, std::string_view query) {
    auto record = workspace.runningApplication(pid);
    // Only a missing name is refused; an empty one passes, as does an application whose activation
    // policy keeps it out of the listing.
    if (!record || record->isTerminated || !record->localizedName)
        throwNotFound(query);
    auto app = describe(*record);
    // The query held only a number, so this is the first point at which the bundle id is known.
    rejectBlockedApp(app);
    return app;
}

} // namespace

bool isBlockedBundleId(std::string_view bundleId) {
    return std::find(blockedBundleIds.begin(), blockedBundleIds.end(), bundleId) !=
           blockedBundleIds.end();
}

void rejectBlockedApp(const AppDescriptor& app) {
    if (app.bundleId && isBlockedBundleId(*app.bundleId))
        throwBlocked(*app.bundleId);
}

AppDescriptor resolveApp(platform::Workspace& workspace, std::string_view rawQuery) {
    const std::string_view query = core::trimUnicodeWhitespace(rawQuery);
    // Tested after trimming, so a query of nothing but white space is rejected too.
    if (query.empty())
        throw core::ProviderError::coded(core::ErrorCode::invalidArgument,
                                         "app query must not be empty");
    if (auto pid = queriedPid(query))
        return resolvePid(workspace, *pid, query);
    // Checked before the search, so a blocked id is reported as blocked even when that application
    // is not running.
    if (isBlockedBundleId(query))
        throwBlocked(query);
    // Several processes may answer to one name; the first the platform
    // vouches for is meant before any that only declares it.
    std::optional<AppDescriptor> found;
    for (auto& app : listApps(workspace)) {
        const bool matches = core::equalsIgnoringCase(app.name, query) ||
                             (app.bundleId && core::equalsIgnoringCase(*app.bundleId, query));
        // With matches A (not vouched for), B and C (both vouched for) in listing order, A is
        // taken first, B replaces it and C changes nothing.
        if (matches && (!found || (app.app.identityVouched && !found->app.identityVouched)))
            found = std::move(app);
    }
    if (!found)
        throwNotFound(query);
    // A query by display name gets past the earlier check, so the bundle id of the match is tested
    // as well.
    rejectBlockedApp(*found);
    return *found;
}

} // namespace orvik::app
