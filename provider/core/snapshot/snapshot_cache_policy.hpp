#pragma once

#include <chrono>
#include <cstddef>

namespace orvik::core {

// When a stored snapshot is a monotonic clock's reading.
using SnapshotTimestamp = std::chrono::nanoseconds;

// The limits of the snapshot cache: the newest 32 stores, none older than
// 120 seconds.
namespace ComputerSnapshotCachePolicy {

inline constexpr std::size_t maxEntries = 32;
inline constexpr std::chrono::seconds maxAge{120};

// Older than maxAge, strictly: an entry exactly 120 s old is still fresh.
constexpr bool isExpired(SnapshotTimestamp createdAt, SnapshotTimestamp now) {
    return now - createdAt > maxAge;
}

// Whether the oldest entry goes: there are too many, or it has expired.
constexpr bool shouldPrune(std::size_t entryCount, SnapshotTimestamp createdAt,
                           SnapshotTimestamp now) {
    return entryCount > maxEntries || isExpired(createdAt, now);
}

} // namespace ComputerSnapshotCachePolicy

} // namespace orvik::core
