#pragma once

#include <cstdint>
#include <set>

namespace orvik::core {

// Which children of a browser tab strip are still rendered once inactive tabs are left out.
struct SnapshotTabStripCompaction {
    // 0-based positions, in the parent's child list, of the children that are rendered.
    std::set<std::int64_t> retainedIndexes{};
    // Number of tabs left out; at least 1 in a produced value.
    std::int64_t omittedCount = 0;

    friend bool operator==(const SnapshotTabStripCompaction&,
                           const SnapshotTabStripCompaction&) = default;
};

} // namespace orvik::core
