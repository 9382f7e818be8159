#include "linux/atspi/read_ahead_requests.hpp"

#include "linux/atspi/element_values.hpp"

namespace orvik::linux_desktop {

namespace {

// Sends `request` ahead within the context's snapshot.
void sendAhead(ServiceContext& context, const MessagePtr& request) {
    if (request) {
        context.bus.sendAhead(*request);
    }
}

} // namespace

void readFilterFactsAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects) {
    if (!context.bulkFacts) {
        return;
    }
    for (const auto& ref : objects) {
        const AccessibleObject object = context.object(ref);
        const auto& known = object.knownFacts();
        if (!known.states) {
            sendAhead(context, statesRequest(ref));
        }
        if (!known.role) {
            sendAhead(context, roleRequest(ref));
        }
        if (!known.interfaces) {
            sendAhead(context, interfacesRequest(ref));
        }
    }
}

void readAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects) {
    if (!context.bulkFacts) {
        return;
    }
    for (const auto& ref : objects) {
        AccessibleObject object = context.object(ref);
        const auto& known = object.knownFacts();
        if (!known.name) {
            sendAhead(context, nameRequest(ref));
        }
        if (!known.description) {
            sendAhead(context, descriptionRequest(ref));
        }
        if (!known.children) {
            sendAhead(context, childrenRequest(ref));
        }
        if (!known.screenExtents && object.hasInterface(atspi_name::componentInterface)) {
            sendAhead(context, screenExtentsRequest(ref));
        }
        // Nearly every object with actions has one at least.
        if (object.hasInterface(atspi_name::actionInterface)) {
            sendAhead(context, actionCountRequest(ref));
            sendAhead(context, actionNameRequest(ref, 0));
        }
        sendAhead(context, valueRequest(object));
        // An entry's placeholder is one of its attributes.
        if (isTextEntry(object)) {
            sendAhead(context, attributesRequest(ref));
        }
    }
}

void readChildrenAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects) {
    if (!context.bulkFacts) {
        return;
    }
    for (const auto& ref : objects) {
        AccessibleObject object = context.object(ref);
        if (!object.knownFacts().children && context.shows(object)) {
            sendAhead(context, childrenRequest(ref));
        }
    }
}

} // namespace orvik::linux_desktop
