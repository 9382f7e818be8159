/*
 * Wires one in-memory state to the services of a simulated platform, fills it through scene
 * setters and reads it back for inspection. The setters and read-outs here take mutex_, directly
 * or through journal(), while helpers ending in Locked expect it to be held. The mutex is not
 * recursive, so code that holds it may call only those helpers. Setters reach elements through
 * elementLocked, which creates missing ones, so a scene can name its elements in any order. A
 * counted accessibility call takes the other path, countedElementLocked, which charges virtual
 * time first and never creates an element.
 */
#include "sim/desktop.hpp"

#include "common/ax_names.hpp"

#include "runloop/run_loop.hpp"
#include "sim/services.hpp"
#include "sim/state.hpp"
#include "sim/virtual_clock.hpp"
#include "sim/virtual_run_loop.hpp"

#include <functional>
#include <stdexcept>

namespace orvik::sim {

using platform::AXError;
using platform::Value;

// The id is derived from the pid alone, so pid 501 gives "app:501" wherever it is asked for, and
// setters and triggers meet at the same element without a lookup table.
ElementId applicationElementId(pid_t pid) {
    return "app:" + std::to_string(pid);
}

// Members are built in the order the header declares them, not the order written here. The
// services receive the desktop before later members such as clock_ exist, so their constructors
// must not use those members. clock_ has to stay declared before journaledClock_, which works on
// it.
SimDesktop::SimDesktop()
    : state_(std::make_unique<State>()), accessibility_(std::make_unique<SimAccessibility>(*this)),
      windowServer_(std::make_unique<SimWindowServer>(*this)),
      events_(std::make_unique<SimEventSynthesis>(*this)),
      screenCapture_(std::make_unique<SimScreenCapture>(*this)),
      workspace_(std::make_unique<SimWorkspace>(*this)),
      processes_(std::make_unique<SimProcessTable>(*this)),
      screens_(std::make_unique<SimScreens>(*this)),
      pasteboard_(std::make_unique<SimPasteboard>(*this)), clock_(std::make_unique<VirtualClock>()),
      journaledClock_(std::make_unique<SimClock>(*this)),
      runLoop_(std::make_unique<runloop::RunLoop>()),
      virtualRunLoop_(std::make_unique<VirtualRunLoop>()),
      userInterface_(std::make_unique<SimUserInterface>(*this)) {
    // The system-wide element exists from the start, so setFocus can index it directly and still
    // find its id filled in.
    state_->elements[systemWideId].id = systemWideId;
}

// Defined here because the header only forward-declares State and the services, and unique_ptr
// needs the complete types to delete them.
SimDesktop::~SimDesktop() = default;

// Hands out journaledClock_ rather than clock_, so that sleeps made through the platform reach the
// journal. The services are listed by position and must follow the order of Platform's members.
platform::Platform SimDesktop::platform(MainLoopTime time) {
    // The cast gives both branches the common type Application; the two loop classes would not
    // otherwise combine in one conditional.
    platform::Application& application = time == MainLoopTime::real
                                             ? static_cast<platform::Application&>(*runLoop_)
                                             : *virtualRunLoop_;
    return {*accessibility_,  *windowServer_, *events_,       *screenCapture_,
            *workspace_,      *processes_,    *screens_,      *pasteboard_,
            *journaledClock_, application,    *userInterface_};
}

// This is the clock beneath SimClock, whose sleep writes the journal entry and then moves this
// one.
VirtualClock& SimDesktop::clock() {
    return *clock_;
}
runloop::RunLoop& SimDesktop::runLoop() {
    return *runLoop_;
}
VirtualRunLoop& SimDesktop::virtualRunLoop() {
    return *virtualRunLoop_;
}

// The pid counts only when the element is created; an existing element keeps its owner. Callers
// that don't know the owner pass 0, which appendChild and the raise effect treat as unknown.
SimElement& SimDesktop::elementLocked(const ElementId& id, pid_t pid) {
    auto [it, inserted] = state_->elements.try_emplace(id);
    if (inserted) {
        it->second.id = id;
        it->second.pid = pid;
    }
    return it->second;
}

// Each handle gets a fresh serial number, even for the same id, while the hash depends on the id
// alone unless forceHash has set one. The id need not belong to an existing element.
platform::Element SimDesktop::handleLocked(const ElementId& id) {
    auto it = state_->elements.find(id);
    std::size_t hash = std::hash<std::string>{}(id);
    // A forced hash lets a scene give two different elements the same hash.
    if (it != state_->elements.end() && it->second.forcedHash)
        hash = *it->second.forcedHash;
    return platform::Element(std::make_shared<SimElementHandle>(id, hash, nextSerial_++));
}

// References take precedence over the plain value, and handles are made anew at each read. A
// single reference must hold an id, because its front is taken unchecked; a list may be empty and
// then reads as an empty list.
Value SimDesktop::readValueLocked(const SimAttribute& attribute) {
    if (!attribute.elements)
        return attribute.value;
    if (attribute.elements->single)
        return Value(handleLocked(attribute.elements->ids.front()));
    std::vector<platform::Element> list;
    for (const auto& id : attribute.elements->ids)
        list.push_back(handleLocked(id));
    return Value(std::move(list));
}

// The call is counted before the deadline is looked at, so a call that runs out of time still
// shows up in callCount.
bool SimDesktop::countLocked(const ElementId& id, CallKind kind, const std::string& name) {
    ++state_->calls[CallKey{id, kind, name}];
    const auto& deadline = state_->callsDeadline;
    const auto now = clock_->now();
    // An answer that arrives exactly at the deadline is in time. With the deadline at 10, the time
    // at 8 and a cost of 2, the call succeeds at 10; with a cost of 3 it fails and the clock
    // advances by 2, to 10. Without a deadline the full cost is always charged.
    if (deadline && now + state_->accessibilityCallCost > *deadline) {
        // The answer would come too late: the call waits until the deadline.
        clock_->advance(std::max(*deadline - now, platform::Clock::Duration{}));
        return false;
    }
    clock_->advance(state_->accessibilityCallCost);
    return true;
}

void SimDesktop::setAccessibilityCallCost(platform::Clock::Duration cost) {
    std::lock_guard lock(mutex_);
    state_->accessibilityCallCost = cost;
}

// Looks the element up with find, so a call on an unknown id is counted and takes its time but
// leaves no new element behind. An element marked gone is still returned; callers have to check
// the flag.
SimElement* SimDesktop::countedElementLocked(const platform::Element& element, CallKind kind,
                                             const std::string& name) {
    auto id = elementIdOf(element);
    if (!countLocked(id, kind, name))
        return nullptr;
    auto it = state_->elements.find(id);
    return it == state_->elements.end() ? nullptr : &it->second;
}

// Adding the same pid twice gives two entries in the application list but one element.
void SimDesktop::addApplication(const platform::RunningApplication& app) {
    std::lock_guard lock(mutex_);
    state_->applications.push_back(app);
    elementLocked(applicationElementId(app.pid), app.pid);
}

void SimDesktop::setProcess(pid_t pid, SimProcess process) {
    std::lock_guard lock(mutex_);
    state_->processes[pid] = std::move(process);
}

void SimDesktop::addElement(const ElementId& id, pid_t pid) {
    std::lock_guard lock(mutex_);
    elementLocked(id, pid);
}

namespace {
// Creates the attribute when it is missing, so even setting only an error makes the name known to
// the element.
SimAttribute& attributeOf(SimElement& element, const std::string& name) {
    return element.attributes[name];
}
} // namespace

// Dropping the references is what makes the plain value visible again, since readValueLocked
// prefers them. An earlier read error is cleared, but a write error or read-back rule stays.
void SimDesktop::setAttribute(const ElementId& id, const std::string& name, Value value,
                              bool settable) {
    std::lock_guard lock(mutex_);
    auto& attribute = attributeOf(elementLocked(id, 0), name);
    attribute.value = std::move(value);
    attribute.elements.reset();
    attribute.readError = AXError::success;
    attribute.settable = settable;
}

// Only the references and the read error change; the settable flag and the stored plain value stay
// as they were. The target need not exist yet.
void SimDesktop::setElementAttribute(const ElementId& id, const std::string& name,
                                     const ElementId& target) {
    std::lock_guard lock(mutex_);
    auto& attribute = attributeOf(elementLocked(id, 0), name);
    attribute.elements = ElementRefs{{target}, true};
    attribute.readError = AXError::success;
}

void SimDesktop::setElementListAttribute(const ElementId& id, const std::string& name,
                                         const std::vector<ElementId>& targets) {
    std::lock_guard lock(mutex_);
    auto& attribute = attributeOf(elementLocked(id, 0), name);
    attribute.elements = ElementRefs{targets, false};
    attribute.readError = AXError::success;
}

// The stored value is kept beneath the error. Setting the attribute again through any of the three
// setters above clears the error.
void SimDesktop::setAttributeReadError(const ElementId& id, const std::string& name,
                                       AXError error) {
    std::lock_guard lock(mutex_);
    attributeOf(elementLocked(id, 0), name).readError = error;
}

// Marks the attribute settable along with the error. A later setAttribute with its default
// argument makes it unsettable again but keeps the error.
void SimDesktop::setAttributeWriteError(const ElementId& id, const std::string& name,
                                        AXError error) {
    std::lock_guard lock(mutex_);
    auto& attribute = attributeOf(elementLocked(id, 0), name);
    attribute.settable = true;
    attribute.writeError = error;
}

// Only marks the element: its entry stays in the map, and references to it from other elements
// remain. The trigger effect that removes an element also clears those references.
void SimDesktop::removeElement(const ElementId& id) {
    std::lock_guard lock(mutex_);
    elementLocked(id, 0).gone = true;
}

// Children are appended without a check for duplicates, and a child moved from another parent
// stays in the old parent's list. Holding parentElement while the child is created relies on the
// element container keeping references valid as it grows.
void SimDesktop::appendChild(const ElementId& parent, const ElementId& child) {
    std::lock_guard lock(mutex_);
    auto& parentElement = elementLocked(parent, 0);
    auto& childElement = elementLocked(child, parentElement.pid);
    // A child created earlier without an owner takes its parent's; one that already has an owner
    // keeps it.
    if (childElement.pid == 0)
        childElement.pid = parentElement.pid;
    auto& children = attributeOf(parentElement, ax_attribute::children);
    if (!children.elements)
        children.elements = ElementRefs{{}, false};
    children.elements->ids.push_back(child);
    attributeOf(childElement, ax_attribute::parent).elements = ElementRefs{{parent}, true};
}

void SimDesktop::setAdvertisedNames(const ElementId& id,
                                    std::optional<std::vector<std::string>> names) {
    std::lock_guard lock(mutex_);
    elementLocked(id, 0).advertisedNames = std::move(names);
}

void SimDesktop::setAttributeNamesError(const ElementId& id, AXError error) {
    std::lock_guard lock(mutex_);
    elementLocked(id, 0).attributeNamesError = error;
}

void SimDesktop::setActions(const ElementId& id, std::vector<std::string> actions) {
    std::lock_guard lock(mutex_);
    elementLocked(id, 0).actions = std::move(actions);
}

void SimDesktop::setActionNamesError(const ElementId& id, AXError error) {
    std::lock_guard lock(mutex_);
    elementLocked(id, 0).actionNamesError = error;
}

void SimDesktop::setActionError(const ElementId& id, const std::string& action, AXError error) {
    std::lock_guard lock(mutex_);
    elementLocked(id, 0).actionErrors[action] = error;
}

void SimDesktop::setProcessIdentifierError(const ElementId& id, AXError error) {
    std::lock_guard lock(mutex_);
    elementLocked(id, 0).pidError = error;
}

void SimDesktop::forceHash(const ElementId& id, std::size_t hash) {
    std::lock_guard lock(mutex_);
    elementLocked(id, 0).forcedHash = hash;
}

// Writes the application's focus and the system-wide copy together, because reads do not derive
// one from the other. The frontmost application and the isActive flags are separate state and do
// not change here.
void SimDesktop::setFocus(pid_t pid, const std::optional<ElementId>& window,
                          const std::optional<ElementId>& element) {
    std::lock_guard lock(mutex_);
    auto appId = applicationElementId(pid);
    auto& app = elementLocked(appId, pid);
    auto& systemWide = state_->elements[systemWideId];
    attributeOf(systemWide, ax_attribute::focusedApplication).elements = ElementRefs{{appId}, true};
    attributeOf(systemWide, ax_attribute::focusedWindow).referTo(window);
    attributeOf(app, ax_attribute::focusedWindow).referTo(window);
    attributeOf(app, ax_attribute::focusedUIElement).referTo(element);
    // Without an element, the system-wide focused element keeps its earlier setting.
    if (element)
        attributeOf(systemWide, ax_attribute::focusedUIElement).referTo(element);
}

void SimDesktop::setWindowListAvailable(bool available) {
    std::lock_guard lock(mutex_);
    state_->windowListAvailable = available;
}

void SimDesktop::setFrontWindowKnown(bool known) {
    std::lock_guard lock(mutex_);
    state_->frontWindowKnown = known;
}

void SimDesktop::addWindowEntry(platform::WindowInfo entry) {
    std::lock_guard lock(mutex_);
    state_->windowList.push_back(std::move(entry));
}

void SimDesktop::setWindowEntries(std::vector<platform::WindowInfo> entries) {
    std::lock_guard lock(mutex_);
    state_->windowList = std::move(entries);
}

void SimDesktop::setWindowImage(std::uint32_t windowId, platform::ImageRef image) {
    std::lock_guard lock(mutex_);
    state_->windowImages[windowId] = std::move(image);
}

void SimDesktop::setScreens(std::vector<platform::Screen> screens,
                            std::optional<std::size_t> mainIndex) {
    std::lock_guard lock(mutex_);
    // The check comes before both assignments, so a throw leaves the old screens in place. With
    // two screens, index 1 is accepted and 2 throws; an empty list accepts only an absent index.
    if (mainIndex && *mainIndex >= screens.size())
        throw std::invalid_argument("main screen index beyond the screen list");
    state_->screens = std::move(screens);
    state_->mainScreen = mainIndex;
}

void SimDesktop::setMainDisplayBounds(Rect bounds) {
    std::lock_guard lock(mutex_);
    state_->mainDisplayBounds = bounds;
}

void SimDesktop::setDisplayBounds(platform::DisplayId display, Rect bounds) {
    std::lock_guard lock(mutex_);
    state_->displayBounds[display] = bounds;
}

void SimDesktop::setScreenCapture(ScreenCaptureModel model) {
    std::lock_guard lock(mutex_);
    state_->screenCapture = std::move(model);
}

// Replaces the whole grant including its counter, so accessibilityChecks goes on from the count
// held in the new one. The screen-capture grant works the same way.
void SimDesktop::setAccessibilityGrant(Grant grant) {
    std::lock_guard lock(mutex_);
    state_->accessibilityGrant = grant;
}

void SimDesktop::setScreenCaptureGrant(Grant grant) {
    std::lock_guard lock(mutex_);
    state_->screenCaptureGrant = grant;
}

void SimDesktop::setFrontmost(std::optional<pid_t> pid) {
    std::lock_guard lock(mutex_);
    state_->frontmost = pid;
}

void SimDesktop::setURLsOpen(bool open) {
    std::lock_guard lock(mutex_);
    state_->urlsOpen = open;
}

void SimDesktop::setMainBundlePath(std::string path) {
    std::lock_guard lock(mutex_);
    state_->mainBundlePath = std::move(path);
}

// Leaves the change count alone, so a scene can set the contents without it looking like a new
// copy.
void SimDesktop::setPasteboardItems(std::optional<std::vector<platform::PasteboardItem>> items) {
    std::lock_guard lock(mutex_);
    state_->pasteboard = std::move(items);
}

void SimDesktop::setEventFailures(EventFailures failures) {
    std::lock_guard lock(mutex_);
    state_->eventFailures = failures;
}

void SimDesktop::openBundle(const std::string& bundleId) {
    std::lock_guard lock(mutex_);
    journalLocked(WorkspaceCall{"openBundle", bundleId});
}

// The name must match the counted one exactly. A call that was never made answers 0 and adds no
// entry to the map.
long SimDesktop::callCount(const ElementId& id, CallKind kind, const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = state_->calls.find(CallKey{id, kind, name});
    return it == state_->calls.end() ? 0 : it->second;
}

std::map<CallKey, long> SimDesktop::calls() const {
    std::lock_guard lock(mutex_);
    return state_->calls;
}

// Sums over all elements, kinds and names, including calls that ran past the deadline.
long SimDesktop::totalCalls() const {
    std::lock_guard lock(mutex_);
    long total = 0;
    for (const auto& [key, count] : state_->calls)
        total += count;
    return total;
}

long SimDesktop::workspaceLookups() const {
    std::lock_guard lock(mutex_);
    return state_->workspaceLookups;
}

long SimDesktop::accessibilityChecks() const {
    std::lock_guard lock(mutex_);
    return state_->accessibilityGrant.checks;
}

long SimDesktop::screenCaptureChecks() const {
    std::lock_guard lock(mutex_);
    return state_->screenCaptureGrant.checks;
}

// Takes no lock here, because journalOf reads through journal(), which locks; locking twice would
// deadlock. The three views below do the same.
std::vector<PostedEvent> SimDesktop::postedEvents() const {
    return journalOf<PostedEvent>();
}

std::vector<PerformedAction> SimDesktop::performedActions() const {
    return journalOf<PerformedAction>();
}

std::vector<AttributeWrite> SimDesktop::attributeWrites() const {
    return journalOf<AttributeWrite>();
}

std::vector<WorkspaceCall> SimDesktop::workspaceCalls() const {
    return journalOf<WorkspaceCall>();
}

// Counts requests for access, whereas screenCaptureRequests lists the captures themselves; the
// state field named screenCaptureRequests belongs to this counter.
long SimDesktop::screenCaptureAccessRequests() const {
    std::lock_guard lock(mutex_);
    return state_->screenCaptureRequests;
}

std::vector<CaptureRequest> SimDesktop::screenCaptureRequests() const {
    std::lock_guard lock(mutex_);
    return state_->captureRequests;
}

// An absent pasteboard and an empty one both come back as an empty list.
std::vector<platform::PasteboardItem> SimDesktop::pasteboardItems() const {
    std::lock_guard lock(mutex_);
    return state_->pasteboard.value_or(std::vector<platform::PasteboardItem>{});
}

long SimDesktop::pasteboardChangeCount() const {
    std::lock_guard lock(mutex_);
    return state_->pasteboardChangeCount;
}

// Reads the stored plain value without counting a call or charging time. References, read errors
// and the gone mark are not considered, so for an attribute that refers to elements this is not
// what a service read would give.
std::optional<Value> SimDesktop::attribute(const ElementId& id, const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto element = state_->elements.find(id);
    if (element == state_->elements.end())
        return std::nullopt;
    auto attribute = element->second.attributes.find(name);
    if (attribute == element->second.attributes.end())
        return std::nullopt;
    return attribute->second.value;
}

} // namespace orvik::sim
