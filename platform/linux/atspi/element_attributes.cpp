/*
 * Answers attribute queries and writes for AT-SPI objects from one constant table, whose entries
 * hold a test for whether an object has the attribute, a reader and, where it can be set, a second
 * test and a writer. A request by name goes through find(), which first makes sure the object
 * still answers and then picks the entry whose reader or writer is run. Activation, minimizing and
 * the window number work on the X window that xWindowOf() matches to the accessible object. Values
 * of text and number controls are left to the element_values functions.
 */
#include "linux/atspi/element_attributes.hpp"

#include "common/ax_names.hpp"
#include "linux/atspi/element_values.hpp"
#include "linux/atspi/read_ahead_requests.hpp"
#include "linux/atspi/toolkit.hpp"
#include "linux/atspi/toolkit_origin.hpp"
#include "linux/atspi/tree_shape.hpp"
#include "platform/accessibility.hpp"

#include <algorithm>
#include <functional>
#include <set>
#include <string_view>

namespace orvik::linux_desktop {

using platform::AXError;
using platform::AXResult;
using platform::Element;
using platform::Value;

namespace {

AXResult<Value> failed(AXError error) {
    return AXResult<Value>::failed(error);
}

// An unreadable role gives an empty view, which matches no named role, so the tests built on it
// answer false instead of failing. Callers that must tell a dead object from one of another role
// check roleNames() themselves, as find() does.
std::string_view axRole(AccessibleObject& object) {
    const auto& names = object.roleNames();
    return names.succeeded() ? names.value()->role : std::string_view{};
}

bool roleIsOneOf(AccessibleObject& object, std::initializer_list<std::string_view> roles) {
    const auto role = axRole(object);
    return std::find(roles.begin(), roles.end(), role) != roles.end();
}

// Roles whose name is their title; the others' name describes them (a
// link's description is its text, shown with its address).
bool isTitled(AccessibleObject& object) {
    return roleIsOneOf(object,
                       {ax_role::window, ax_role::button, ax_role::menuButton, ax_role::checkBox,
                        ax_role::radioButton, ax_role::popUpButton, ax_role::menu,
                        ax_role::menuItem, ax_role::menuBarItem, ax_role::heading,
                        ax_role::staticText, ax_role::cell, ax_role::row, ax_role::outlineRow});
}

// The application root is handled apart: it has windows and a focus, but no frame, parent or
// enabled state.
bool isObject(AccessibleObject& object) {
    return !object.isApplicationRoot();
}

AXResult<Value> stringValue(const AXResult<std::string>& text) {
    return text.succeeded() ? AXResult<Value>::ok(Value(*text.value())) : failed(text.error());
}

AXResult<Value> stateValue(AccessibleObject& object, AtspiStateType state) {
    const auto& states = object.states();
    return states.succeeded() ? AXResult<Value>::ok(Value(states.value()->has(state)))
                              : failed(states.error());
}

// The object's name, but for a widget's type name standing in for none.
AXResult<std::string> ownName(ServiceContext& context, AccessibleObject& object) {
    // Some toolkits put the widget's type name where a name is missing, and which names count
    // depends on the toolkit. Such a name becomes an empty string, not an error, so that title()
    // goes on to the X window's title and description() to the object's own description.
    auto name = object.name();
    if (name.succeeded() && isTypeNameStandIn(*name.value(), context.toolkitOf(object))) {
        return AXResult<std::string>::ok(std::string());
    }
    return name;
}

AXResult<Value> title(ServiceContext& context, AccessibleObject& object) {
    const auto name = ownName(context, object);
    // Three cases end here: an error is passed on, a real name is used, and an object that is no
    // window keeps its empty title, since it has no X window of its own to ask.
    if (!name.succeeded() || !name.value()->empty() || !isWindow(object)) {
        return stringValue(name);
    }
    // A frame with an empty accessible name is titled by its X window.
    const auto window = xWindowOf(context, object);
    return AXResult<Value>::ok(Value(window ? context.windows.title(*window) : std::string()));
}

AXResult<Value> description(ServiceContext& context, AccessibleObject& object) {
    const auto name = ownName(context, object);
    // A titled object already shows its name as the title, so its name is not repeated here. For
    // the others the name comes first, and the accessible description is used when the name is
    // empty or could not be read.
    if (!isTitled(object) && name.succeeded() && !name.value()->empty()) {
        return stringValue(name);
    }
    return stringValue(object.description());
}

// Decides whether the attribute is listed. A button named "Save" without an accessible description
// has only a title; with a description it has both. Untitled objects have the attribute even when
// it reads as empty.
bool hasDescription(AccessibleObject& object) {
    if (!isTitled(object)) {
        return true;
    }
    const auto& text = object.description();
    return text.succeeded() && !text.value()->empty();
}

AXResult<Value> objectAttribute(AccessibleObject& object, const char* key) {
    auto attributes =
        ask<std::map<std::string, std::string>>(object.bus(), attributesRequest(object.ref()));
    if (!attributes.succeeded()) {
        return failed(attributes.error());
    }
    // An answer that lacks the key is noValue, which callers can tell from a failed call, whose
    // own error is passed on above.
    auto it = attributes.value()->find(key);
    return it == attributes.value()->end() ? failed(AXError::noValue)
                                           : AXResult<Value>::ok(Value(it->second));
}

AXResult<Value> url(AccessibleObject& object) {
    // A hyperlink may have several anchors, each with its own address; index 0 asks for the first.
    auto uri = callObject<std::string>(object.bus(), object.ref(), atspi_name::hyperlinkInterface,
                                       atspi_name::getUri, std::int32_t{0});
    return uri.succeeded() ? AXResult<Value>::ok(Value(platform::Url{*uri.value()}))
                           : failed(uri.error());
}

AXResult<Value> framePart(ServiceContext& context, AccessibleObject& object, bool position) {
    // Position and size are two halves of one frame, so both are cut from the same result and fail
    // in the same way when there is no frame.
    auto frame = screenFrame(context, object);
    if (!frame.succeeded()) {
        return failed(frame.error());
    }
    const auto& rect = *frame.value();
    return AXResult<Value>::ok(position ? Value(Point{rect.x, rect.y})
                                        : Value(Size{rect.width, rect.height}));
}

// The top-level window the object lies in.
AXResult<Value> enclosingWindow(ServiceContext& context, AccessibleObject& object) {
    const auto topLevel = topLevelOf(context, object);
    if (!topLevel.succeeded()) {
        return failed(topLevel.error());
    }
    // The top-level object need not be a window: its role decides, and one with another role
    // answers noValue rather than being passed off as a window.
    AccessibleObject window = context.object(*topLevel.value());
    return isWindow(window) ? AXResult<Value>::ok(Value(context.elementFor(*topLevel.value())))
                            : failed(AXError::noValue);
}

// Absent both when no window is active and when the children cannot be read. The two callers
// therefore ask for the children first, so that a dead application answers with its error and not
// with noValue.
std::optional<AccessibleRef> activeWindow(ServiceContext& context, AccessibleObject& application) {
    const auto& kids = application.children();
    if (!kids.succeeded()) {
        return std::nullopt;
    }
    for (const auto& child : *kids.value()) {
        AccessibleObject window = context.object(child);
        if (window.hasState(ATSPI_STATE_ACTIVE) && isWindow(window)) {
            return child;
        }
    }
    return std::nullopt;
}

AXResult<Value> focusedWindow(ServiceContext& context, AccessibleObject& application) {
    // Checked here because activeWindow() does not tell a failed read from an inactive
    // application.
    if (const auto& kids = application.children(); !kids.succeeded()) {
        return failed(kids.error());
    }
    const auto window = activeWindow(context, application);
    return window ? elementValue(context, *window) : failed(AXError::noValue);
}

// The focused object of the application's active window. GTK clears FOCUSED in
// windows that are not active, so an inactive application has none. Only
// showing objects are searched: hidden menus cannot hold the focus.
AXResult<Value> focusedElement(ServiceContext& context, AccessibleObject& application) {
    if (const auto& kids = application.children(); !kids.succeeded()) {
        return failed(kids.error());
    }
    const auto window = activeWindow(context, application);
    if (!window) {
        return failed(AXError::noValue);
    }
    // Bounded like a large tree, so that a toolkit's endless table cannot hang
    // the thread; each object is looked at once, and no more are kept waiting
    // than could still be looked at, however the application shares children.
    constexpr std::size_t mostSearched = 20000;
    // Used as a stack, which makes the search depth first: a child's whole subtree is looked at
    // before its next sibling.
    std::vector<AccessibleRef> pending{*window};
    std::set<AccessibleRef> searched;
    while (!pending.empty() && searched.size() < mostSearched) {
        AccessibleObject current = context.object(pending.back());
        pending.pop_back();
        // An object shared by two parents can be waiting twice, as both may have added it before
        // it was searched. The second time it is dropped here, which also ends cycles.
        if (!searched.insert(current.ref()).second) {
            continue;
        }
        // Asked before the tests below, which only decide whether to go into the children: a
        // hidden object or a managing view that has the focus itself is still found.
        if (current.hasState(ATSPI_STATE_FOCUSED)) {
            return elementValue(context, current.ref());
        }
        // The window itself is searched even when it does not count as showing; anything below it
        // that does not show is left out with its whole subtree.
        if (!context.shows(current) && current.ref() != *window) {
            continue;
        }
        // A view's thousands of cells need not be searched where they can
        // hold the focus only while the view, just found without it, has it.
        if (current.hasState(ATSPI_STATE_MANAGES_DESCENDANTS) &&
            focusesManagedDescendantsOnlyWithContainer(context.toolkitOf(current))) {
            continue;
        }
        const auto& kids = current.children();
        if (kids.succeeded()) {
            readChildrenAheadOf(context, *kids.value());
            // Pushed last to first, so that the first child is on top of the stack: children A, B,
            // C are added as C, B, A and looked at as A, B, C.
            for (auto kid = kids.value()->rbegin();
                 kid != kids.value()->rend() && pending.size() < mostSearched; ++kid) {
                if (!searched.contains(*kid)) {
                    pending.push_back(*kid);
                }
            }
        }
    }
    // Reached when the tree is searched through and also when the bound was hit, so noValue does
    // not prove that nothing has the focus.
    return failed(AXError::noValue);
}

AXResult<Value> minimized(ServiceContext& context, AccessibleObject& window) {
    const auto& states = window.states();
    if (!states.succeeded()) {
        return failed(states.error());
    }
    // The toolkit's own state is enough when it is set. When it is not, the X window is asked as
    // well, since not every toolkit reports being iconified.
    if (states.value()->has(ATSPI_STATE_ICONIFIED)) {
        return AXResult<Value>::ok(Value(true));
    }
    const auto xWindow = xWindowOf(context, window);
    // A window that matches no X window reads as not minimized instead of failing.
    return AXResult<Value>::ok(Value(xWindow && context.windows.isHidden(*xWindow)));
}

// Writers accept a number in place of a flag: 0 is false and any other number, such as 1 or 0.5,
// is true. A value of another type gives nothing, which callers answer with illegalArgument.
std::optional<bool> flagOf(const Value& value) {
    if (const auto* flag = value.boolean()) {
        return *flag;
    }
    if (const auto number = value.number()) {
        return *number != 0;
    }
    return std::nullopt;
}

// A write that only a true value can do.
AXError onlyTrue(const Value& value, const std::function<AXError()>& write) {
    const auto flag = flagOf(value);
    if (!flag) {
        return AXError::illegalArgument;
    }
    // False is a valid value that cannot be carried out: there is no request to take the focus
    // away or to make a window stop being the main one. It answers cannotComplete, and the write
    // is not run.
    return *flag ? write() : AXError::cannotComplete;
}

AXError setFocused(ServiceContext& context, AccessibleObject& object, const Value& value) {
    return onlyTrue(value, [&] {
        // Windows get the focus from the window manager; other objects ask their toolkit to grab
        // it. The grab can fail in two ways, a call that fails and a call that answers false, and
        // the second becomes cannotComplete.
        if (isWindow(object)) {
            return activateWindow(context, object);
        }
        auto grabbed = callObject<bool>(object.bus(), object.ref(), atspi_name::componentInterface,
                                        atspi_name::grabFocus);
        if (!grabbed.succeeded()) {
            return grabbed.error();
        }
        return *grabbed.value() ? AXError::success : AXError::cannotComplete;
    });
}

AXError setMinimized(ServiceContext& context, AccessibleObject& window, const Value& value) {
    const auto flag = flagOf(value);
    if (!flag) {
        return AXError::illegalArgument;
    }
    // Restoring is done by activating, so writing false also raises the window and gives it the
    // focus, whether or not it was minimized before.
    if (!*flag) {
        return activateWindow(context, window);
    }
    const auto xWindow = xWindowOf(context, window);
    return xWindow && context.windows.minimize(*xWindow) ? AXError::success
                                                         : AXError::cannotComplete;
}

// Selection belongs to the parent in AT-SPI, so the write goes to the parent with this object's
// index, for selecting and for deselecting alike.
AXError setSelected(AccessibleObject& object, const Value& value) {
    const auto flag = flagOf(value);
    return flag ? selectInParent(object, *flag) : AXError::illegalArgument;
}

// One attribute: whether an object has it, its value, and how it is set.
struct Attribute {
    // Compared by its characters with the requested name, and listed under this spelling.
    const char* name;
    // Must answer false, not fail, for an object it cannot read; errors are found by the callers
    // before they use it.
    std::function<bool(AccessibleObject&)> applies;
    // Run only after applies has answered true for the object, so it may rely on what that test
    // established.
    std::function<AXResult<Value>(ServiceContext&, AccessibleObject&)> read;
    // Null when the attribute is never settable.
    std::function<bool(AccessibleObject&)> settable = nullptr;
    // Must be set wherever settable is: setAttribute() calls it without a further check once
    // settable has answered true.
    std::function<AXError(ServiceContext&, AccessibleObject&, const Value&)> write = nullptr;
};

bool always(AccessibleObject&) {
    return true;
}

// The single list of supported attributes. Its order is the order in which attributeNamesOf()
// lists them, and an attribute added here is at once listed, readable and, with both settable and
// write, writable.
const std::vector<Attribute>& attributes() {
    // Built on first use and never changed, so the pointers to entries that find() hands out stay
    // valid.
    static const std::vector<Attribute> table{
        {ax_attribute::role, always,
         [](ServiceContext&, AccessibleObject& o) -> AXResult<Value> {
             const auto& names = o.roleNames();
             return names.succeeded() ? AXResult<Value>::ok(Value(std::string(names.value()->role)))
                                      : failed(names.error());
         }},
        {ax_attribute::subrole,
         [](AccessibleObject& o) {
             const auto& names = o.roleNames();
             // An object without a subrole does not list the attribute at all, rather than listing
             // it with an empty string.
             return names.succeeded() && !names.value()->subrole.empty();
         },
         [](ServiceContext&, AccessibleObject& o) {
             // Needs no check of its own, since the test above has already found the role names
             // readable and the subrole not empty.
             return AXResult<Value>::ok(Value(std::string(o.roleNames().value()->subrole)));
         }},
        {ax_attribute::roleDescription, always,
         [](ServiceContext&, AccessibleObject& o) -> AXResult<Value> {
             const auto& names = o.roleNames();
             return names.succeeded()
                        ? AXResult<Value>::ok(Value(std::string(names.value()->description)))
                        : failed(names.error());
         }},
        {ax_attribute::title, [](AccessibleObject& o) { return !isObject(o) || isTitled(o); },
         title},
        {ax_attribute::description,
         [](AccessibleObject& o) { return isObject(o) && hasDescription(o); },
         [](ServiceContext& c, AccessibleObject& o) { return description(c, o); }},
        {ax_attribute::value, [](AccessibleObject& o) { return valueKindOf(o) != ValueKind::none; },
         [](ServiceContext&, AccessibleObject& o) { return readElementValue(o); }, isValueSettable,
         [](ServiceContext&, AccessibleObject& o, const Value& v) {
             return writeElementValue(o, v);
         }},
        {ax_attribute::placeholderValue, isTextEntry,
         [](ServiceContext&, AccessibleObject& o) {
             return objectAttribute(o, atspi_name::placeholderTextAttribute);
         }},
        {ax_attribute::url,
         [](AccessibleObject& o) {
             // The link role alone is not enough, because reading the address calls the Hyperlink
             // interface, which the object must offer.
             return axRole(o) == ax_role::link && o.hasInterface(atspi_name::hyperlinkInterface);
         },
         [](ServiceContext&, AccessibleObject& o) { return url(o); }},
        // GTK 3, Qt and the browsers mark an enabled object both ENABLED and
        // SENSITIVE; GTK 4 marks it SENSITIVE only.
        {ax_attribute::enabled, isObject,
         [](ServiceContext&, AccessibleObject& o) -> AXResult<Value> {
             const auto& states = o.states();
             return states.succeeded()
                        ? AXResult<Value>::ok(Value(states.value()->has(ATSPI_STATE_ENABLED) ||
                                                    states.value()->has(ATSPI_STATE_SENSITIVE)))
                        : failed(states.error());
         }},
        {ax_attribute::focused, isObject,
         [](ServiceContext&, AccessibleObject& o) {
             // A window does not carry FOCUSED for itself; for it, being the active window is what
             // counts as focus. This matches setFocused(), which activates a window.
             return stateValue(o, isWindow(o) ? ATSPI_STATE_ACTIVE : ATSPI_STATE_FOCUSED);
         },
         [](AccessibleObject& o) { return isWindow(o) || o.hasState(ATSPI_STATE_FOCUSABLE); },
         setFocused},
        {ax_attribute::selected,
         [](AccessibleObject& o) { return o.hasState(ATSPI_STATE_SELECTABLE); },
         [](ServiceContext&, AccessibleObject& o) { return stateValue(o, ATSPI_STATE_SELECTED); },
         always,
         [](ServiceContext&, AccessibleObject& o, const Value& v) { return setSelected(o, v); }},
        {ax_attribute::expanded,
         [](AccessibleObject& o) { return o.hasState(ATSPI_STATE_EXPANDABLE); },
         [](ServiceContext&, AccessibleObject& o) { return stateValue(o, ATSPI_STATE_EXPANDED); }},
        {ax_attribute::selectedTextRange, isTextEntry,
         [](ServiceContext&, AccessibleObject& o) { return readSelectedTextRange(o); }, always,
         [](ServiceContext&, AccessibleObject& o, const Value& v) {
             return writeSelectedTextRange(o, v);
         }},
        {ax_attribute::position,
         [](AccessibleObject& o) {
             // The frame comes from the Component interface, so an object without it lists neither
             // position nor size.
             return isObject(o) && o.hasInterface(atspi_name::componentInterface);
         },
         [](ServiceContext& c, AccessibleObject& o) { return framePart(c, o, true); }},
        {ax_attribute::size,
         [](AccessibleObject& o) {
             return isObject(o) && o.hasInterface(atspi_name::componentInterface);
         },
         [](ServiceContext& c, AccessibleObject& o) { return framePart(c, o, false); }},
        {ax_attribute::parent, isObject, treeParent},
        {ax_attribute::children, always,
         [](ServiceContext& c, AccessibleObject& o) { return treeChildren(c, o); }},
        {ax_attribute::rows,
         [](AccessibleObject& o) {
             return roleIsOneOf(o, {ax_role::list, ax_role::table, ax_role::outline});
         },
         [](ServiceContext& c, AccessibleObject& o) { return childElements(c, o, nullptr); }},
        {ax_attribute::window, [](AccessibleObject& o) { return isObject(o) && !isWindow(o); },
         enclosingWindow},
        {ax_attribute::windows, [](AccessibleObject& o) { return !isObject(o); },
         [](ServiceContext& c, AccessibleObject& o) { return childElements(c, o, isWindow); }},
        {ax_attribute::focusedWindow, [](AccessibleObject& o) { return !isObject(o); },
         focusedWindow},
        {ax_attribute::focusedUIElement, [](AccessibleObject& o) { return !isObject(o); },
         focusedElement},
        {ax_attribute::main, isWindow,
         [](ServiceContext&, AccessibleObject& o) { return stateValue(o, ATSPI_STATE_ACTIVE); },
         always,
         [](ServiceContext& c, AccessibleObject& o, const Value& v) {
             // Makes the window main by activating it; false is turned down by onlyTrue().
             return onlyTrue(v, [&] { return activateWindow(c, o); });
         }},
        {ax_attribute::minimized, isWindow, minimized, always,
         [](ServiceContext& c, AccessibleObject& o, const Value& v) {
             return setMinimized(c, o, v);
         }},
        {ax_attribute::windowNumber, isWindow,
         [](ServiceContext& c, AccessibleObject& o) -> AXResult<Value> {
             // The number is the X window's identifier, so it exists only while an X window
             // matches the object. Without a match the attribute is still listed but reads as
             // noValue.
             const auto window = xWindowOf(c, o);
             return window ? AXResult<Value>::ok(Value(std::int64_t{*window}))
                           : failed(AXError::noValue);
         }},
        // Asked of applications to turn their accessibility on; toolkits here
        // follow the bus's own switch, so the request is accepted and changes nothing.
        {ax_attribute::manualAccessibility, [](AccessibleObject& o) { return !isObject(o); },
         [](ServiceContext&, AccessibleObject&) { return AXResult<Value>::ok(Value(true)); },
         always, [](ServiceContext&, AccessibleObject&, const Value&) { return AXError::success; }},
        {ax_attribute::enhancedUserInterface, [](AccessibleObject& o) { return !isObject(o); },
         [](ServiceContext&, AccessibleObject&) { return AXResult<Value>::ok(Value(true)); },
         always, [](ServiceContext&, AccessibleObject&, const Value&) { return AXError::success; }},
    };
    return table;
}

// The attribute named `name` when the object has it; otherwise the error to answer.
AXResult<const Attribute*> find(AccessibleObject& object, const std::string& name) {
    // A gone or hung object answers so, whatever the attribute.
    if (const auto& states = object.states(); !states.succeeded()) {
        return AXResult<const Attribute*>::failed(states.error());
    }
    if (const auto& role = object.roleNames(); !role.succeeded()) {
        return AXResult<const Attribute*>::failed(role.error());
    }
    for (const auto& attribute : attributes()) {
        if (attribute.name == name) {
            // An attribute the table knows but this object lacks gets the same error as an unknown
            // name further down.
            return attribute.applies(object)
                       ? AXResult<const Attribute*>::ok(&attribute)
                       : AXResult<const Attribute*>::failed(AXError::attributeUnsupported);
        }
    }
    return AXResult<const Attribute*>::failed(AXError::attributeUnsupported);
}

} // namespace

// Also false when the role cannot be read, so a dead window is treated like any other object;
// callers that need the error ask for it separately.
bool isWindow(AccessibleObject& object) {
    return axRole(object) == ax_role::window;
}

AXResult<AccessibleRef> topLevelOf(ServiceContext& context, AccessibleObject& object) {
    // Walks up one parent at a time. For a button in a panel in a frame, current moves from button
    // to panel to frame; the frame's parent is the application root, so the frame is the answer.
    AccessibleRef current = object.ref();
    // Bounded: a toolkit that reports a cycle of parents must not hang the thread.
    for (int depth = 0; depth < 256; ++depth) {
        AccessibleObject step = context.object(current);
        const auto& up = step.parent();
        if (!up.succeeded()) {
            return AXResult<AccessibleRef>::failed(up.error());
        }
        // Stops before the root is taken, so that current still holds the last object below it. A
        // null parent ends the walk in the same way, for an object that hangs under no
        // application.
        if (isNullObject(*up.value()) || up.value()->path == atspi_name::rootPath) {
            return AXResult<AccessibleRef>::ok(current);
        }
        current = *up.value();
    }
    return AXResult<AccessibleRef>::failed(AXError::noValue);
}

std::optional<std::uint32_t> xWindowOf(ServiceContext& context, AccessibleObject& object) {
    const auto& window = object.xWindow([&]() -> AXResult<std::uint32_t> {
        // The X windows are searched by process, so a bus name without a known process cannot be
        // matched.
        const pid_t pid = context.directory.pidOf(context.bus, object.ref().busName);
        if (pid <= 0) {
            return AXResult<std::uint32_t>::failed(AXError::noValue);
        }
        // As reported: a toolkit that reports positions in its window still
        // reports the window's size, and its title decides where they do not match.
        const auto frame = reportedFrame(object);
        const auto& name = object.name();
        // A frame or name that could not be read does not end the search: an empty rectangle or an
        // empty string stands in for it, and the match is tried with what is left.
        const auto matching = context.windows.windowMatching(pid, frame.value().value_or(Rect{}),
                                                             name.value().value_or(std::string()));
        return matching ? AXResult<std::uint32_t>::ok(*matching)
                        : AXResult<std::uint32_t>::failed(AXError::noValue);
    });
    // The reason for a failure is dropped here; callers only learn that there is no window and
    // choose their own error.
    return window.succeeded() ? std::optional(*window.value()) : std::nullopt;
}

AXError activateWindow(ServiceContext& context, AccessibleObject& window) {
    const auto xWindow = xWindowOf(context, window);
    // Without an X window there is nothing for the window manager to act on, whatever the toolkit
    // says about the object.
    if (!xWindow) {
        return AXError::cannotComplete;
    }
    return context.windows.activate(*xWindow) ? AXError::success : AXError::cannotComplete;
}

AXResult<std::vector<std::string>> attributeNamesOf(ServiceContext&, AccessibleObject& object) {
    // Both checks come before the listing: with unreadable states or role, the entries that apply
    // to every object would still be listed, and a gone object would answer with a short list
    // instead of its error.
    if (const auto& states = object.states(); !states.succeeded()) {
        return AXResult<std::vector<std::string>>::failed(states.error());
    }
    if (const auto& role = object.roleNames(); !role.succeeded()) {
        return AXResult<std::vector<std::string>>::failed(role.error());
    }
    std::vector<std::string> names;
    for (const auto& attribute : attributes()) {
        if (attribute.applies(object)) {
            names.emplace_back(attribute.name);
        }
    }
    return AXResult<std::vector<std::string>>::ok(std::move(names));
}

AXResult<Value> attributeValueOf(ServiceContext& context, AccessibleObject& object,
                                 const std::string& name) {
    const auto attribute = find(object, name);
    if (!attribute.succeeded()) {
        return failed(attribute.error());
    }
    // The entry applies to the object at this point, which is what its reader relies on.
    return (*attribute.value())->read(context, object);
}

AXResult<std::vector<Element>> attributeValuesOf(ServiceContext& context, AccessibleObject& object,
                                                 const std::string& name, std::size_t index,
                                                 std::size_t maxCount) {
    const auto attribute = find(object, name);
    if (!attribute.succeeded()) {
        return AXResult<std::vector<Element>>::failed(attribute.error());
    }
    // The window is passed into the child read so that a list of thousands of rows is not fetched
    // for a caller who wants ten.
    const ListWindow window{index, maxCount};
    // Only the children are read no further than the window; other lists are
    // read whole and cut.
    auto list = name == ax_attribute::children ? treeChildren(context, object, window)
                                               : (*attribute.value())->read(context, object);
    if (!list.succeeded()) {
        return AXResult<std::vector<Element>>::failed(list.error());
    }
    const auto* elements = list.value()->elements();
    // The attribute exists but holds a single value, such as a title, so asking for a part of it
    // is the caller's mistake.
    if (!elements) {
        return AXResult<std::vector<Element>>::failed(AXError::illegalArgument);
    }
    return AXResult<std::vector<Element>>::ok(
        name == ax_attribute::children ? *elements
                                       : platform::listSlice(*elements, index, maxCount));
}

AXResult<bool> attributeSettable(ServiceContext&, AccessibleObject& object,
                                 const std::string& name) {
    const auto attribute = find(object, name);
    if (!attribute.succeeded()) {
        return AXResult<bool>::failed(attribute.error());
    }
    const auto& settable = (*attribute.value())->settable;
    // An attribute that is there but read-only answers false, whether it has no settable test or
    // the test turns this object down; only one the object lacks is an error.
    return AXResult<bool>::ok(settable && settable(object));
}

AXError setAttribute(ServiceContext& context, AccessibleObject& object, const std::string& name,
                     const Value& value) {
    const auto attribute = find(object, name);
    if (!attribute.succeeded()) {
        return attribute.error();
    }
    const auto& entry = **attribute.value();
    // A read-only attribute is refused with the same error as a missing one. The null test must
    // come first, as calling an empty std::function throws.
    if (!entry.settable || !entry.settable(object)) {
        return AXError::attributeUnsupported;
    }
    return entry.write(context, object, value);
}

} // namespace orvik::linux_desktop
