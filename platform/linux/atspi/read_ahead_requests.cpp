#include "linux/atspi/read_ahead_requests.hpp"

#include "linux/atspi/actions.hpp"
#include "linux/atspi/element_values.hpp"

#include <algorithm>

namespace orvik::linux_desktop {

namespace {

// Sends `request` ahead within the context's snapshot.
void sendAhead(ServiceContext& context, const MethodRequest& request) {
    context.bus.sendAhead(request);
}

// The states, role and interfaces of each object the table lacks, and with
// `description` its description too; the children of a combo box.
void readOwnFactsAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects,
                         bool description) {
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
        if (description && !known.description) {
            sendAhead(context, descriptionRequest(ref));
        }
        // A combo box's role name turns on whether it holds an editable text.
        if (!known.children && known.role && known.role->succeeded() &&
            *known.role->value() == ATSPI_ROLE_COMBO_BOX) {
            sendAhead(context, childrenRequest(ref));
        }
    }
}

} // namespace

void readFilterFactsAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects) {
    readOwnFactsAheadOf(context, objects, false);
}

void readAttributeFactsAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects) {
    readOwnFactsAheadOf(context, objects, true);
}

void readFactsAheadOf(ServiceContext& context, const AccessibleRef& ref,
                      platform::NodeFactSet wanted) {
    using platform::NodeFact;
    if (!context.bulkFacts) {
        return;
    }
    AccessibleObject object = context.object(ref);
    const auto& known = object.knownFacts();
    if (wanted.contains(NodeFact::title) && !known.name) {
        sendAhead(context, nameRequest(ref));
    }
    if (wanted.contains(NodeFact::description) && !known.description) {
        sendAhead(context, descriptionRequest(ref));
    }
    if ((wanted.contains(NodeFact::children) || wanted.contains(NodeFact::rows)) &&
        !known.children) {
        sendAhead(context, childrenRequest(ref));
    }
    if (wanted.contains(NodeFact::frame) && !known.screenExtents &&
        object.hasInterface(atspi_name::componentInterface)) {
        sendAhead(context, screenExtentsRequest(ref));
    }
    // Nearly every object with actions has one at least.
    if (wanted.contains(NodeFact::actions) && object.hasInterface(atspi_name::actionInterface)) {
        sendAhead(context, actionCountRequest(ref));
        sendAhead(context, actionNameRequest(ref, 0));
    }
    if (wanted.contains(NodeFact::value)) {
        if (const auto request = valueRequest(object)) {
            sendAhead(context, *request);
        }
    }
    // An entry's placeholder is one of its attributes.
    if (wanted.contains(NodeFact::placeholderValue) && isTextEntry(object)) {
        sendAhead(context, attributesRequest(ref));
    }
}

void readActionNamesAheadOf(ServiceContext& context, std::span<const AccessibleRef> objects) {
    if (!context.bulkFacts) {
        return;
    }
    for (const auto& ref : objects) {
        AccessibleObject object = context.object(ref);
        if (!object.hasInterface(atspi_name::actionInterface)) {
            continue;
        }
        const auto count = answerKept<std::int32_t>(context.bus, actionCountRequest(ref));
        if (!count.succeeded()) {
            continue;
        }
        // The first name went with the count.
        for (std::int32_t i = 1; i < std::min(*count.value(), mostActions); ++i) {
            sendAhead(context, actionNameRequest(ref, i));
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
