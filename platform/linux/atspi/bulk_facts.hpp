#pragma once

#include "linux/atspi/accessible_calls.hpp"
#include "linux/atspi/roles.hpp"
#include "platform/geometry.hpp"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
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
    std::int32_t childCount = 0;
};

bool readValue(DBusMessageIter& iter, TableItem& item);

// The facts of one object that a bulk reply holds, as far as they are known:
// all of them from a table item, or each as its own call answered when first
// asked (failures too: they are what a read answered then). With them, the
// accessibility role names derived from them and from the object's neighbours
// (a combo box's editable child, a menu's parent), once derived.
struct ObjectFacts {
    std::optional<platform::AXResult<std::vector<std::uint32_t>>> states;
    std::optional<platform::AXResult<std::uint32_t>> role;
    std::optional<platform::AXResult<std::vector<std::string>>> interfaces;
    std::optional<platform::AXResult<std::string>> name;
    std::optional<platform::AXResult<std::string>> description;
    std::optional<platform::AXResult<AccessibleRef>> parent;
    std::optional<platform::AXResult<RoleNames>> roleNames;
    // The object's extents on the screen, read when first asked: a snapshot
    // reads its position and its size from one answer.
    std::optional<platform::AXResult<IntegerQuad>> screenExtents;
    // The object's children as GetChildren answers them, read when first asked:
    // a snapshot asks for an element's children through several attributes.
    std::optional<platform::AXResult<std::vector<AccessibleRef>>> children;
    // Of a top-level object: the root point its toolkit counts positions
    // from (toolkit_origin.hpp), found when first asked, so that a snapshot
    // looks for its X window once rather than once per element.
    std::optional<platform::AXResult<Point>> toolkitOrigin;
    // Of a top-level object: its X window, once found, so that a snapshot
    // reads the X window stack for it once rather than once per attribute
    // that needs it.
    std::optional<platform::AXResult<std::uint32_t>> xWindow;

    static ObjectFacts of(TableItem&& item);
};

// Per application, the facts of every object its bridge tracks, read with one
// bulk call (GetItems) instead of several calls per object. A table belongs to
// one desktop generation and is dropped when the generation moved or it is
// older than `maximumAge`, so a snapshot reads what one live read would have
// read then. Values never come from it (they change without a generation), nor
// children from the bulk reply (the index in the parent is what the toolkit
// reports unreliably), but for a leaf's count of none. Objects the bridge leaves out are read with
// individual calls, whose answers the table keeps under the same rules: a snapshot asks each such
// object for each fact once, not once per attribute it reads; so are the role names derived for any
// object, and every object's screen extents and live children (which the bulk reply does not hold).
// Used on the accessibility thread only.
class BulkFacts {
  public:
    // Its time points only: the caller passes the time now, read from its own clock.
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds maximumAge{250};
    // A bulk call the application left unanswered is not made again for this
    // long within its generation (a snapshot's platform calls would each wait
    // for it); its objects are read one call at a time meanwhile.
    static constexpr std::chrono::seconds unansweredBulkPause{10};

    // The facts of `object` from a current table of its application, reading
    // the table when there is none: its item's, or else those read alone so far
    // (none at first); the caller fills in what it reads or derives. Shared by
    // every call while the table lasts, and kept alive by each of them should
    // the table be replaced while they are in use.
    std::shared_ptr<ObjectFacts> facts(AccessibilityBus& bus, const AccessibleRef& object,
                                       std::uint64_t generation, Clock::time_point now);
    // Sends the bulk call of `busName` ahead when the next read of its objects
    // would make it, so that the application answers it meanwhile.
    void askAhead(AccessibilityBus& bus, const std::string& busName, std::uint64_t generation,
                  Clock::time_point now);

  private:
    struct Table {
        std::uint64_t generation = 0;
        Clock::time_point readAt;
        // When the application's endpoint was last seen open.
        Clock::time_point endpointSeenAt;
        // Facts by object path: first those of the bulk reply (none when the
        // application answered no table), then of objects it left out as asked.
        std::unordered_map<std::string, std::shared_ptr<ObjectFacts>> objects;
    };
    struct UnansweredBulk {
        std::uint64_t generation = 0;
        Clock::time_point at;
    };
    // Whether the application has a table of `generation` young enough to read.
    bool hasCurrentTable(const std::string& busName, std::uint64_t generation,
                         Clock::time_point now) const;
    // Whether `busName`'s bulk call is to be made now.
    bool asksBulk(const std::string& busName, std::uint64_t generation,
                  Clock::time_point now) const;

    std::map<std::string, Table> tables_;
    std::map<std::string, UnansweredBulk> unansweredBulk_;
};

// A table as seen by one platform call: the generation and the time it was
// made in, so that every object of the call is read from one table.
struct BulkFactsView {
    BulkFacts& table;
    std::uint64_t generation;
    BulkFacts::Clock::time_point now;

    std::shared_ptr<ObjectFacts> facts(AccessibilityBus& bus, const AccessibleRef& object) const {
        return table.facts(bus, object, generation, now);
    }
    void askAhead(AccessibilityBus& bus, const std::string& busName) const {
        table.askAhead(bus, busName, generation, now);
    }
};

} // namespace orvik::linux_desktop
