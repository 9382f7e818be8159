#include "linux/atspi/tree_shape.hpp"

#include "linux/atspi/accessible_calls.hpp"
#include "linux/atspi/read_ahead_requests.hpp"

namespace orvik::linux_desktop {

using platform::AXError;
using platform::AXResult;
using platform::Element;
using platform::Value;

namespace {

bool hasRole(AccessibleObject& object, AtspiRole role) {
    const auto& number = object.role();
    return number.succeeded() && *number.value() == static_cast<std::uint32_t>(role);
}

// The children a list keeps, as elements. Their process is looked up once per
// run of children of one application, which a list's are (a view may hold
// tens of thousands).
AXResult<Value> keptElements(ServiceContext& context, const std::vector<AccessibleRef>& kept) {
    std::vector<Element> elements;
    elements.reserve(kept.size());
    const std::string* busName = nullptr;
    pid_t pid = 0;
    for (const auto& child : kept) {
        if (!busName || child.busName != *busName) {
            busName = &child.busName;
            pid = context.directory.pidOf(context.bus, child.busName);
        }
        elements.push_back(AtspiElement::object(child, pid));
    }
    return AXResult<Value>::ok(Value(std::move(elements)));
}

} // namespace

AXResult<Value> elementValue(ServiceContext& context, const AccessibleRef& ref) {
    if (isNullObject(ref)) {
        return AXResult<Value>::failed(AXError::noValue);
    }
    return AXResult<Value>::ok(Value(context.elementFor(ref)));
}

AXResult<Value> childElements(ServiceContext& context, AccessibleObject& object,
                              const std::function<bool(AccessibleObject&)>& keep,
                              ListWindow window) {
    const auto& kids = object.children();
    if (!kids.succeeded()) {
        return AXResult<Value>::failed(kids.error());
    }
    // Every child kept needs no fact of any, which matters for a view's
    // thousands of cells.
    if (!keep) {
        return keptElements(context, window.of(*kids.value()));
    }
    readFilterFactsAheadOf(context, ListWindow{0, window.end()}.of(*kids.value()));
    std::vector<AccessibleRef> kept;
    for (const auto& child : *kids.value()) {
        if (kept.size() >= window.end()) {
            break;
        }
        AccessibleObject childObject = context.object(child);
        if (keep(childObject)) {
            kept.push_back(child);
        }
    }
    return keptElements(context, window.of(kept));
}

AXResult<Value> treeChildren(ServiceContext& context, AccessibleObject& object, ListWindow window) {
    if (object.isApplicationRoot()) {
        return childElements(context, object, nullptr, window);
    }
    if (hasRole(object, ATSPI_ROLE_PAGE_TAB)) {
        return AXResult<Value>::ok(Value(std::vector<Element>{}));
    }
    const auto& kids = object.children();
    if (!kids.succeeded()) {
        return AXResult<Value>::failed(kids.error());
    }
    const auto asked = ListWindow{0, window.end()}.of(*kids.value());
    readFilterFactsAheadOf(context, asked);
    const bool tabGroup = hasRole(object, ATSPI_ROLE_PAGE_TAB_LIST);
    if (tabGroup) {
        // Each tab holds its page.
        readChildrenAheadOf(context, asked);
    }
    std::vector<AccessibleRef> kept;
    std::vector<AccessibleRef> pages;
    for (const auto& child : *kids.value()) {
        if (kept.size() + pages.size() >= window.end()) {
            break;
        }
        AccessibleObject childObject = context.object(child);
        if (const auto& states = childObject.states();
            !states.succeeded() && states.error() != AXError::invalidUIElement) {
            // Unanswered, out of time or answered with an error: whether the
            // child shows cannot be told, and a list without it would read as
            // complete. A child gone since the list was read is left out.
            return AXResult<Value>::failed(AXError::cannotComplete);
        }
        if (!context.shows(childObject)) {
            continue;
        }
        kept.push_back(child);
        if (!tabGroup || !hasRole(childObject, ATSPI_ROLE_PAGE_TAB)) {
            continue;
        }
        if (const auto& content = childObject.children(); content.succeeded()) {
            for (const auto& page : *content.value()) {
                if (AccessibleObject pageObject = context.object(page); context.shows(pageObject)) {
                    pages.push_back(page);
                }
            }
        }
    }
    kept.insert(kept.end(), pages.begin(), pages.end());
    return keptElements(context, window.of(kept));
}

AXResult<Value> treeParent(ServiceContext& context, AccessibleObject& object) {
    const auto& up = object.parent();
    if (!up.succeeded()) {
        return AXResult<Value>::failed(up.error());
    }
    if (!isNullObject(*up.value())) {
        AccessibleObject parent = context.object(*up.value());
        if (hasRole(parent, ATSPI_ROLE_PAGE_TAB)) {
            const auto& group = parent.parent();
            return group.succeeded() ? elementValue(context, *group.value())
                                     : AXResult<Value>::failed(group.error());
        }
    }
    return elementValue(context, *up.value());
}

} // namespace orvik::linux_desktop
