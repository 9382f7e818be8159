#pragma once

#include "platform/clock.hpp"
#include "sim/model.hpp"

#include <cstddef>
#include <string>
#include <variant>
#include <vector>

namespace orvik::sim {

// A pause the program took through the platform clock.
struct Sleep {
    platform::Clock::Duration duration{};
    bool operator==(const Sleep&) const = default;
};

enum class PasteboardOperationKind {
    read,       // the items were listed (a save reads them)
    clear,      // the contents were cleared
    setString,  // one string was put on the pasteboard
    writeItems, // items were written (a restore writes them)
};

// One call on the general pasteboard.
struct PasteboardOperation {
    PasteboardOperationKind kind = PasteboardOperationKind::read;
    // What was read, or what was asked to be written (a string as its one item).
    std::vector<platform::PasteboardItem> items;
    // The pasteboard's change count after the call.
    long changeCount = 0;
    bool operator==(const PasteboardOperation&) const = default;
};

// A trigger of the desktop reacted to what the program did; its effects
// follow the entry that caused them.
struct TriggerFired {
    std::size_t trigger = 0; // the number addTrigger answered
    bool operator==(const TriggerFired&) const = default;
};

using JournalEffect = std::variant<PostedEvent, Sleep, PasteboardOperation, PerformedAction,
                                   AttributeWrite, WorkspaceCall, TriggerFired>;

// One side effect, stamped with the virtual time at which it happened (a
// sleep is stamped with the time it began).
struct JournalEntry {
    platform::Clock::Duration at{};
    JournalEffect effect;

    template <typename T> const T* get() const { return std::get_if<T>(&effect); }
};

// A one-line description of a side effect, such as
// "post hid leftMouseDown (150, 112) left flags 0x0 clickState 1" or "sleep 50ms".
std::string describe(const JournalEffect& effect);
// The same, prefixed with the entry's virtual time: "50ms post hid ...".
std::string describe(const JournalEntry& entry);
// A virtual time or duration as text: whole milliseconds as "50ms", else
// microseconds ("1500us") or nanoseconds.
std::string describeDuration(platform::Clock::Duration duration);

} // namespace orvik::sim
