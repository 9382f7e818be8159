/*
 * Reads an application's object table in one bus call and serves the facts of single objects from
 * it. A lookup goes through facts, which keeps the stored table while generation, age and endpoint
 * allow, and otherwise replaces it, with an empty one when the call fails or is paused. askAhead
 * applies the same age and pause tests before sending the same request early.
 */
#include "linux/atspi/bulk_facts.hpp"

#include "linux/atspi/accessible_object.hpp"

namespace orvik::linux_desktop {

using platform::AXError;

namespace {

MethodRequest itemsRequest(const std::string& busName) {
    return objectRequest({busName, atspi_name::cachePath}, atspi_name::cacheInterface,
                         atspi_name::getItems);
}

} // namespace

// Fields are read in the order they arrive, and && stops at the first mismatch, which can leave
// item partly filled. The application reference and the index in the parent are read only to step
// past them.
bool readValue(DBusMessageIter& iter, TableItem& item) {
    if (dbus_message_iter_get_arg_type(&iter) != DBUS_TYPE_STRUCT) {
        return false;
    }
    DBusMessageIter field;
    dbus_message_iter_recurse(&iter, &field);
    AccessibleRef application;
    std::int32_t indexInParent = 0;
    const auto next = [&] { return dbus_message_iter_next(&field); };
    return readValue(field, item.object) && next() && readValue(field, application) && next() &&
           readValue(field, item.parent) && next() && readValue(field, indexInParent) && next() &&
           readValue(field, item.childCount) && next() && readValue(field, item.interfaces) &&
           next() && readValue(field, item.name) && next() && readValue(field, item.role) &&
           next() && readValue(field, item.description) && next() && readValue(field, item.states);
}

ObjectFacts ObjectFacts::of(TableItem&& item) {
    using platform::AXResult;
    const bool leaf = item.childCount == 0;
    ObjectFacts facts{AXResult<std::vector<std::uint32_t>>::ok(std::move(item.states)),
                      AXResult<std::uint32_t>::ok(item.role),
                      AXResult<std::vector<std::string>>::ok(std::move(item.interfaces)),
                      AXResult<std::string>::ok(std::move(item.name)),
                      AXResult<std::string>::ok(std::move(item.description)),
                      AXResult<AccessibleRef>::ok(std::move(item.parent)),
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt,
                      std::nullopt};
    // A leaf needs no call for its children. The count is what the children
    // call would list, except below an object that manages its descendants
    // or is transient, whose children the bridge makes only when asked.
    const States states(*facts.states->value());
    // The states are tested through facts because item's vector has been moved from by now. A
    // childCount of 0 without either state gives an empty child list; a count of 3 leaves children
    // unset, to be asked for later.
    if (leaf && !states.has(ATSPI_STATE_MANAGES_DESCENDANTS) &&
        !states.has(ATSPI_STATE_TRANSIENT)) {
        facts.children = AXResult<std::vector<AccessibleRef>>::ok({});
    }
    return facts;
}

// The age limit is inclusive: a table read exactly 250 ms ago still counts, an older one does not.
bool BulkFacts::hasCurrentTable(const std::string& busName, std::uint64_t generation,
                                Clock::time_point now) const {
    const auto it = tables_.find(busName);
    return it != tables_.end() && it->second.generation == generation &&
           now - it->second.readAt <= maximumAge;
}

void BulkFacts::askAhead(AccessibilityBus& bus, const std::string& busName,
                         std::uint64_t generation, Clock::time_point now) {
    if (hasCurrentTable(busName, generation, now) || !asksBulk(busName, generation, now)) {
        return;
    }
    bus.sendAhead(itemsRequest(busName));
}

// A recorded silence holds only for its own generation: a new generation allows the call at once,
// the same one after 10 full seconds.
bool BulkFacts::asksBulk(const std::string& busName, std::uint64_t generation,
                         Clock::time_point now) const {
    auto it = unansweredBulk_.find(busName);
    return it == unansweredBulk_.end() || it->second.generation != generation ||
           now - it->second.at >= unansweredBulkPause;
}

std::shared_ptr<ObjectFacts> BulkFacts::facts(AccessibilityBus& bus, const AccessibleRef& object,
                                              std::uint64_t generation, Clock::time_point now) {
    auto it = tables_.find(object.busName);
    // An application that exited answers no more from its table either; its
    // endpoint is looked at once per platform call (one `now` each).
    const auto exited = [&] {
        if (it->second.endpointSeenAt == now) {
            return false;
        }
        it->second.endpointSeenAt = now;
        return !bus.endpointOpen(object.busName);
    };
    // The order matters: exited dereferences the iterator, which is valid only once
    // hasCurrentTable has found the entry.
    if (!hasCurrentTable(object.busName, generation, now) || exited()) {
        Table table{generation, now, now, {}};
        // A bridge without the bulk call, or one that fails it, leaves an empty
        // table: its objects are read one call at a time until the table ages.
        const bool asked = asksBulk(object.busName, generation, now);
        // While paused, a failure stands in for the call. The tests of asked below keep it from
        // renewing the pause, which under steady reads would otherwise never run out.
        auto items =
            asked ? ask<std::vector<TableItem>>(bus, itemsRequest(object.busName))
                  : platform::AXResult<std::vector<TableItem>>::failed(AXError::cannotComplete);
        std::erase_if(unansweredBulk_, [&](const auto& entry) {
            return now - entry.second.at >= unansweredBulkPause;
        });
        if (asked && items.error() == AXError::cannotComplete) {
            unansweredBulk_[object.busName] = {generation, now};
        } else if (asked) {
            unansweredBulk_.erase(object.busName);
        }
        if (items.succeeded()) {
            auto listed = *std::move(items).value();
            for (auto& entry : listed) {
                // The table is keyed by path alone, and two connections may use the same path, so
                // objects of other connections are skipped.
                if (entry.object.busName == object.busName) {
                    // Taken out before entry is moved into ObjectFacts::of, which does not use the
                    // object reference.
                    auto path = std::move(entry.object.path);
                    table.objects.emplace(std::move(path), std::make_shared<ObjectFacts>(
                                                               ObjectFacts::of(std::move(entry))));
                }
            }
        }
        // Tables of applications not asked lately (some have exited) go.
        std::erase_if(tables_,
                      [&](const auto& entry) { return now - entry.second.readAt > maximumAge; });
        // The sweep above may have erased the old entry, so the iterator is set afresh here.
        it = tables_.insert_or_assign(object.busName, std::move(table)).first;
    }
    // The subscript adds a null pointer for an object the reply left out. The blank facts then put
    // there are what later calls get, so what one caller fills in serves the next.
    auto& facts = it->second.objects[object.path];
    if (!facts) {
        facts = std::make_shared<ObjectFacts>();
    }
    return facts;
}

} // namespace orvik::linux_desktop
