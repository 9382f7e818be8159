#pragma once

#include "core/requests/observation_requests.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik::core {

// What a stored snapshot is filed under: the request's application query and
// window index, and the application and window that were observed.
struct SnapshotKeySubject {
    // The "app" parameter as the agent sent it.
    std::string query;
    std::string appName;
    std::optional<std::string> bundleId;
    std::int64_t pid = 0;
    std::uint32_t windowId = 0;
    std::optional<std::int64_t> windowIndex;
};

// Every key a snapshot is stored under, in storing order (keys may repeat):
// by window id, by window index when one was asked for, then for each alias
// (query, name, bundle id, "pid:<pid>", lowercased, empty ones skipped) the
// alias alone, with its window id and with its window index. In the
// "default" namespace each key is also stored without the namespace prefix.
std::vector<std::string> snapshotStoreKeys(const std::string& snapshotNamespace,
                                           const SnapshotKeySubject& subject);

// The keys a later request looks its previous snapshot up by, in its
// namespace, in order: by window id when it names one, else by window index
// when it names one, else by the lowercased "app" query.
std::vector<std::string> snapshotLookupKeys(const AppStateRequest& request);

} // namespace orvik::core
