#pragma once

#include "core/wire/json_value.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvik::core {

// The namespace that keeps one client's cached snapshots apart from
// another's: "session:" + the "session" string when it is non-empty, else
// "worktree:" + the "worktree" string when that is non-empty, else "default".
// Values of other kinds under these keys are ignored.
std::string snapshotNamespace(const Params& params);

// The cache key of a snapshot taken by window index: `key` lower-cased with
// full Unicode case mapping (so one character may become several), then
// "#windowIndex:" and the index in decimal. "Safari", 2 gives
// "safari#windowIndex:2".
std::string snapshotWindowIndexKey(std::string_view key, std::int64_t index);

} // namespace orvik::core
