#include "core/snapshot/snapshot_cache_keys.hpp"

#include "core/params/snapshot_scope.hpp"
#include "core/text/unicode_text.hpp"

namespace orvik::core {

namespace {

constexpr const char* defaultNamespace = "default";

std::vector<std::string> aliases(const SnapshotKeySubject& subject) {
    std::vector<std::string> result;
    for (const auto& alias : {subject.query, subject.appName, subject.bundleId.value_or(""),
                              "pid:" + std::to_string(subject.pid)})
        if (!alias.empty())
            result.push_back(lowercased(alias));
    return result;
}

} // namespace

std::vector<std::string> snapshotStoreKeys(const std::string& snapshotNamespace,
                                           const SnapshotKeySubject& subject) {
    const bool isDefault = snapshotNamespace == defaultNamespace;
    const std::string prefix = snapshotNamespace + ":";
    const std::string window = std::to_string(subject.windowId);
    const auto& index = subject.windowIndex;
    std::vector<std::string> keys;
    if (isDefault)
        keys.push_back("window-id:" + window);
    keys.push_back(prefix + "window-id:" + window);
    if (index) {
        if (isDefault)
            keys.push_back("window-index:" + std::to_string(*index));
        keys.push_back(prefix + "window-index:" + std::to_string(*index));
    }
    for (const auto& alias : aliases(subject)) {
        if (isDefault) {
            keys.push_back(alias);
            keys.push_back(alias + "#window:" + window);
            if (index)
                keys.push_back(snapshotWindowIndexKey(alias, *index));
        }
        keys.push_back(prefix + alias);
        keys.push_back(prefix + lowercased(alias + "#window:" + window));
        if (index)
            keys.push_back(prefix + lowercased(alias + "#windowIndex:" + std::to_string(*index)));
    }
    return keys;
}

std::vector<std::string> snapshotLookupKeys(const AppStateRequest& request) {
    const auto a = lowercased(request.app);
    const auto& ns = request.snapshotNamespace;
    const bool isDefault = ns == defaultNamespace;
    std::vector<std::string> keys;
    auto tryKeys = [&](const std::string& global, const std::string& appScoped) {
        keys.push_back(ns + ":" + global);
        if (isDefault)
            keys.push_back(global);
        keys.push_back(ns + ":" + lowercased(appScoped));
        if (isDefault)
            keys.push_back(appScoped);
    };
    if (request.windowId) {
        const auto w = std::to_string(*request.windowId);
        tryKeys("window-id:" + w, a + "#window:" + w);
    } else if (request.windowIndex) {
        const auto i = std::to_string(*request.windowIndex);
        tryKeys("window-index:" + i, a + "#windowIndex:" + i);
    } else {
        keys.push_back(ns + ":" + a);
        if (isDefault)
            keys.push_back(a);
    }
    return keys;
}

} // namespace orvik::core
