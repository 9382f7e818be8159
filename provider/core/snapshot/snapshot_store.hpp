#pragma once

#include "core/snapshot/snapshot_cache_policy.hpp"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvik::core {

// Bookkeeping of one store: which snapshot, under which keys, and when.
struct CachedSnapshotEntry {
    std::string snapshotId;
    std::vector<std::string> keys;
    SnapshotTimestamp createdAt{};
};

// The snapshots a later request may refer to, by key. A key holds the most
// recently stored snapshot for it; entries leave only by pruning, oldest
// first, under ComputerSnapshotCachePolicy. Stored snapshots are immutable and
// shared between their keys. `Snapshot` needs a string member `id`.
// Not thread-safe: its owner serialises every call.
template <typename Snapshot> class SnapshotStore {
  public:
    using Stored = std::shared_ptr<const Snapshot>;

    // Stores the snapshot under each key (overwriting what a key held),
    // records the store and prunes.
    void store(const std::vector<std::string>& keys, Snapshot snapshot, SnapshotTimestamp now) {
        auto stored = std::make_shared<const Snapshot>(std::move(snapshot));
        for (const auto& key : keys)
            snapshots_[key] = stored;
        entries_.push_back({stored->id, keys, now});
        prune(now);
    }

    // The snapshot under the first key that holds one.
    Stored find(const std::vector<std::string>& keys) const {
        for (const auto& key : keys)
            if (auto found = snapshots_.find(key); found != snapshots_.end())
                return found->second;
        return nullptr;
    }

    // Drops the oldest entries while the policy says so, with the keys that
    // still hold their snapshot; a key overwritten by a newer snapshot stays.
    void prune(SnapshotTimestamp now) {
        while (!entries_.empty()) {
            const auto& oldest = entries_.front();
            if (!ComputerSnapshotCachePolicy::shouldPrune(entries_.size(), oldest.createdAt, now))
                return;
            for (const auto& key : oldest.keys)
                if (auto held = snapshots_.find(key);
                    held != snapshots_.end() && held->second->id == oldest.snapshotId)
                    snapshots_.erase(held);
            entries_.pop_front();
        }
    }

    const std::deque<CachedSnapshotEntry>& entries() const { return entries_; }
    std::size_t keyCount() const { return snapshots_.size(); }

  private:
    std::map<std::string, Stored> snapshots_;
    std::deque<CachedSnapshotEntry> entries_;
};

} // namespace orvik::core
