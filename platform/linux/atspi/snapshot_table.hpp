#pragma once

#include "linux/atspi/accessible_calls.hpp"

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvik::linux_desktop {

// What an application's bridge reports of one object in its bulk reply.
struct TableItem {
    AccessibleRef object;
    AccessibleRef parent;
    std::vector<std::string> interfaces;
    std::string name;
    std::uint32_t role = 0;
    std::string description;
    std::vector<std::uint32_t> states;
};

bool readValue(DBusMessageIter& iter, TableItem& item);

// Per application, the facts of every object its bridge tracks, read with one
// bulk call (GetItems) instead of several calls per object. A table belongs to
// one desktop generation and is dropped when the generation moved or it is
// older than `maximumAge`, so a snapshot reads what one live read would have
// read then. Children and values never come from it (the index in the parent is
// what the toolkit reports unreliably; values change without a generation).
// Objects the bridge leaves out are read with individual calls. Used on the
// accessibility thread only.
class SnapshotTable {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds maximumAge{250};

    // The item of `object` from a current table of its application, reading
    // the table when there is none; null when the application offers no table
    // or the object is not in it.
    const TableItem* item(AccessibilityBus& bus, const AccessibleRef& object,
                          std::uint64_t generation, Clock::time_point now);

  private:
    struct Table {
        std::uint64_t generation = 0;
        Clock::time_point readAt;
        // Items by object path; empty when the application answered no table.
        std::unordered_map<std::string, TableItem> items;
    };
    std::map<std::string, Table> tables_;
};

// A table as seen by one platform call: the generation it was made in.
struct SnapshotView {
    SnapshotTable& table;
    std::uint64_t generation;

    const TableItem* item(AccessibilityBus& bus, const AccessibleRef& object) const {
        return table.item(bus, object, generation, SnapshotTable::Clock::now());
    }
};

} // namespace orvik::linux_desktop
