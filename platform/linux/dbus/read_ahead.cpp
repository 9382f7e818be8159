/*
 * Holds the D-Bus calls sent ahead, by request key, until an equal request takes them or begin
 * drops them as outdated. add stores a call still on its way, putBack an answer already received.
 * Both stamp the entry with the generation set by the last begin, so begin has to run before them.
 */
#include "linux/dbus/read_ahead.hpp"

#include <algorithm>

namespace orvik::linux_desktop {

void ReadAhead::begin(std::optional<std::uint64_t> generation, Clock::time_point oldest) {
    // Every call begins here: the entries are looked through only when some
    // may have to go.
    const bool sameGeneration = generation && generation == generation_;
    generation_ = generation;
    // earliest_ may be older than what is left, never newer, so a late enough value proves that
    // nothing expired. An absent generation never counts as the same, so live reads empty the map.
    if (pending_.empty() || (sameGeneration && earliest_ >= oldest)) {
        return;
    }
    std::erase_if(pending_, [&](const auto& entry) {
        return !generation || entry.second.generation != generation || entry.second.sentAt < oldest;
    });
    earliest_ = Clock::time_point::max();
    for (const auto& [key, entry] : pending_) {
        earliest_ = std::min(earliest_, entry.sentAt);
    }
}

void ReadAhead::add(std::string key, DBusConnection& connection, PendingCallPtr call,
                    Clock::time_point now) {
    if (pending_.empty()) {
        earliest_ = now;
    }
    pending_[std::move(key)] =
        Entry{referenceTo(connection), std::move(call), nullptr, generation_, now};
}

void ReadAhead::putBack(std::string key, ConnectionRef connection, MessagePtr reply,
                        Clock::time_point sentAt) {
    earliest_ = pending_.empty() ? sentAt : std::min(earliest_, sentAt);
    pending_[std::move(key)] =
        Entry{std::move(connection), nullptr, std::move(reply), generation_, sentAt};
}

ReadAhead::Taken ReadAhead::take(const std::string& key) {
    auto it = pending_.find(key);
    if (it == pending_.end()) {
        return {};
    }
    Taken taken{std::move(it->second.connection), std::move(it->second.call),
                std::move(it->second.reply), it->second.sentAt};
    pending_.erase(it);
    return taken;
}

} // namespace orvik::linux_desktop
