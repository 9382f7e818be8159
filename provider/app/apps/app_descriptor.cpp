/*
 * Turns a workspace record into a descriptor, classifies it by bundle id and display name, and
 * renders it as JSON. Both classifiers lowercase the application's text but not the table entries,
 * so an entry written with a capital letter would never match. The browser test also considers the
 * name, while the manual accessibility test relies on the bundle id alone.
 */
#include "app/apps/app_descriptor.hpp"

#include "core/params/json_nullable.hpp"
#include "core/text/unicode_text.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <string_view>

namespace orvik::app {

namespace {

// Chromium-based browsers, whose bundle ids come in channel variants
// ("com.google.Chrome.beta", ...).
constexpr std::array<std::string_view, 5> chromiumBundlePrefixes = {
    "com.google.chrome", "com.microsoft.edgemac", "com.brave.browser", "com.operasoftware.opera",
    "com.vivaldi.vivaldi"};

// Compared whole, unlike the prefixes above, so an id with a channel suffix does not match here.
constexpr std::array<std::string_view, 4> browserBundleIds = {
    "com.apple.safari", "org.mozilla.firefox", "company.thebrowser.browser", "app.zen-browser.zen"};
// These must equal the whole name: as substrings, "arc" would also be found in "Search".
constexpr std::array<std::string_view, 4> browserNames = {"safari", "firefox", "arc", "zen"};
// Found anywhere in the name, so "Google Chrome Canary" matches through "chrome".
constexpr std::array<std::string_view, 6> browserNameParts = {"chrome", "chromium", "edge",
                                                              "brave",  "opera",    "vivaldi"};

// Electron-style applications that also keep their tree off until asked.
constexpr std::array<std::string_view, 6> manualAccessibilityBundleIds = {
    "com.github.electron", "com.tinyspeck.slackmacgap", "com.spotify.client",
    "com.hnc.discord",     "com.microsoft.teams2",      "notion.id"};

template <std::size_t N> bool anyOf(const std::array<std::string_view, N>& list, auto&& predicate) {
    return std::any_of(list.begin(), list.end(), predicate);
}

} // namespace

bool AppDescriptor::isKnownBrowser() const {
    // Lowercasing lets "com.google.Chrome.beta" match the prefix "com.google.chrome".
    const std::string bundle = core::lowercased(bundleId.value_or(""));
    const std::string lowerName = core::lowercased(name);
    return anyOf(browserBundleIds, [&](std::string_view id) { return bundle == id; }) ||
           anyOf(chromiumBundlePrefixes,
                 [&](std::string_view prefix) { return bundle.starts_with(prefix); }) ||
           anyOf(browserNames, [&](std::string_view n) { return lowerName == n; }) ||
           anyOf(browserNameParts,
                 [&](std::string_view part) { return lowerName.find(part) != std::string::npos; });
}

bool AppDescriptor::needsManualAccessibilityMode() const {
    if (!bundleId)
        return false;
    const std::string bundle = core::lowercased(*bundleId);
    // The prefix table is shared with isKnownBrowser, so a new entry changes both answers.
    return anyOf(chromiumBundlePrefixes,
                 [&](std::string_view prefix) { return bundle.starts_with(prefix); }) ||
           anyOf(manualAccessibilityBundleIds, [&](std::string_view id) { return bundle == id; });
}

AppDescriptor describe(const platform::RunningApplication& record) {
    // The values follow the field order of AppDescriptor, so reordering its members breaks this
    // line. The record is kept whole because sorting and resolution later read isActive and
    // identityVouched from it.
    return {record.localizedName.value_or(""), record.bundleIdentifier, record.pid, record};
}

nlohmann::json appIdentityJson(const AppDescriptor& app) {
    return {{"name", app.name}, {"bundleId", core::jsonNullable(app.bundleId)}, {"pid", app.pid}};
}

nlohmann::json appJson(const AppDescriptor& app) {
    auto json = appIdentityJson(app);
    json["isRunning"] = true;
    json["lastUsedAt"] = nullptr;
    json["useCount"] = nullptr;
    return json;
}

} // namespace orvik::app
