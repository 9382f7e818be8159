#pragma once

#include "platform/platform.hpp"
#include "sim/journal.hpp"
#include "sim/model.hpp"
#include "sim/triggers.hpp"
#include "sim/ui_model.hpp"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

namespace orvik::runloop {
class RunLoop;
} // namespace orvik::runloop

namespace orvik::sim {

class SimAccessibility;
class SimWindowServer;
class SimEventSynthesis;
class SimScreenCapture;
class SimWorkspace;
class SimProcessTable;
class SimScreens;
class SimPasteboard;
class SimClock;
class VirtualClock;
class VirtualRunLoop;
class SimUserInterface;

// Which main loop the wired platform runs: real time for executables,
// virtual time (advanced by the test) for tests.
enum class MainLoopTime { real, virtualTime };
struct TriggerEffects;

// The id of the system-wide element.
inline const ElementId systemWideId = "system-wide";
// The id of an application's element.
ElementId applicationElementId(pid_t pid);

// A deterministic, in-memory desktop behind every platform service. Scenes
// are built through the methods below (from C++ or by the scene loader);
// triggers let the desktop react to what the program does; tests then
// inspect the journal of side effects and the call counters. All methods are
// thread-safe.
class SimDesktop {
  public:
    SimDesktop();
    ~SimDesktop();
    SimDesktop(const SimDesktop&) = delete;
    SimDesktop& operator=(const SimDesktop&) = delete;

    // The services, wired as one platform.
    platform::Platform platform(MainLoopTime time = MainLoopTime::real);
    VirtualClock& clock();
    runloop::RunLoop& runLoop();
    VirtualRunLoop& virtualRunLoop();

    // --- Building a scene ---
    void addApplication(const platform::RunningApplication& app);
    // A process the process table answers as given; every other process is
    // read from the real process table, so that real clients can be checked.
    void setProcess(pid_t pid, SimProcess process);
    // Creates (or returns) the element with that id, owned by `pid`.
    void addElement(const ElementId& id, pid_t pid);
    void setAttribute(const ElementId& id, const std::string& name, platform::Value value,
                      bool settable = false);
    void setElementAttribute(const ElementId& id, const std::string& name, const ElementId& target);
    void setElementListAttribute(const ElementId& id, const std::string& name,
                                 const std::vector<ElementId>& targets);
    void setAttributeReadError(const ElementId& id, const std::string& name,
                               platform::AXError error);
    void setAttributeWriteError(const ElementId& id, const std::string& name,
                                platform::AXError error);
    // The element goes away: from now on every call on it answers the
    // invalid-element error, as the service does for a closed window.
    void removeElement(const ElementId& id);
    // Appends `child` to the parent's "AXChildren" and points the child's "AXParent" at it.
    void appendChild(const ElementId& parent, const ElementId& child);
    void setAdvertisedNames(const ElementId& id, std::optional<std::vector<std::string>> names);
    void setAttributeNamesError(const ElementId& id, platform::AXError error);
    void setActions(const ElementId& id, std::vector<std::string> actions);
    void setActionNamesError(const ElementId& id, platform::AXError error);
    void setActionError(const ElementId& id, const std::string& action, platform::AXError error);
    void setProcessIdentifierError(const ElementId& id, platform::AXError error);
    void forceHash(const ElementId& id, std::size_t hash);
    // Focus as the accessibility service reports it: the system-wide focused
    // application and window, and the application's focused window and element.
    void setFocus(pid_t pid, const std::optional<ElementId>& window,
                  const std::optional<ElementId>& element);

    // The window list, front to back.
    void setWindowListAvailable(bool available);
    void addWindowEntry(platform::WindowInfo entry);
    // Whether the window server can tell that a window is in front and
    // focused. When it can, that is the window whose entry comes first among
    // those of layer 0 while its owner is the frontmost application.
    void setFrontWindowKnown(bool known);
    // Replaces the whole window list, as windows move, come and go.
    void setWindowEntries(std::vector<platform::WindowInfo> entries);
    void setWindowImage(std::uint32_t windowId, platform::ImageRef image);
    void setScreens(std::vector<platform::Screen> screens, std::optional<std::size_t> mainIndex);
    void setMainDisplayBounds(Rect bounds);
    // Bounds of another display, in window-list coordinates.
    void setDisplayBounds(platform::DisplayId display, Rect bounds);
    void setScreenCapture(ScreenCaptureModel model);

    void setAccessibilityGrant(Grant grant);
    void setScreenCaptureGrant(Grant grant);
    void setFrontmost(std::optional<pid_t> pid);
    void setMainBundlePath(std::string path);
    // Whether opening a URL finds something that handles it (recorded either way).
    void setURLsOpen(bool open);
    void setPasteboardItems(std::optional<std::vector<platform::PasteboardItem>> items);
    void setEventFailures(EventFailures failures);
    // Every accessibility call from now on moves the virtual clock by `cost`,
    // as an application that is slow to answer would.
    void setAccessibilityCallCost(platform::Clock::Duration cost);

    // --- How the desktop reacts to the program ---
    // Arms a trigger; answers its number, which the journal names when it
    // fires. Fails when `nth` is below 1.
    std::size_t addTrigger(Trigger trigger);
    // Writes of the attribute are accepted (it becomes settable) and read
    // back as `readBack` says.
    void setWriteReadBack(const ElementId& id, const std::string& name, WriteReadBack readBack);

    // What launching an application by bundle identifier does here: it is
    // recorded as the workspace call "openBundle", and nothing runs.
    void openBundle(const std::string& bundleId);

    // --- Inspecting ---
    long callCount(const ElementId& id, CallKind kind, const std::string& name = {}) const;
    // Every call counted so far, by element, kind of call and attribute or action name.
    std::map<CallKey, long> calls() const;
    long totalCalls() const;
    long accessibilityChecks() const;
    // How often the workspace was asked for running applications (all of
    // them, one, or several at once).
    long workspaceLookups() const;
    long screenCaptureChecks() const;
    // Every side effect so far, in the order it happened, with its virtual time.
    std::vector<JournalEntry> journal() const;
    // The journal's entries of one kind, in order.
    template <typename T> std::vector<T> journalOf() const;
    // The views of one kind that tests use most.
    std::vector<PostedEvent> postedEvents() const;
    std::vector<PerformedAction> performedActions() const;
    std::vector<AttributeWrite> attributeWrites() const;
    std::vector<WorkspaceCall> workspaceCalls() const;
    std::vector<CaptureRequest> screenCaptureRequests() const;
    std::vector<platform::PasteboardItem> pasteboardItems() const;
    long pasteboardChangeCount() const;
    std::optional<platform::Value> attribute(const ElementId& id, const std::string& name) const;
    // How often the program asked for screen-capture access; asking never
    // uses up a grant's denied checks.
    long screenCaptureAccessRequests() const;

    // --- The user interface, as the user sees and works it ---
    std::vector<SimWindowRecord> uiWindows() const;
    // The latest window with that title.
    std::optional<SimWindowRecord> uiWindow(const std::string& title) const;
    // Presses the button titled `label` (or whose symbol is described so) in
    // the visible window with that title; false when there is no such button.
    bool pressButton(const std::string& windowTitle, const std::string& label);
    // Closes the visible window with that title as its close button would.
    bool closeWindowAsUser(const std::string& windowTitle);
    // Starts a drag from the tile of the visible window with that title.
    std::optional<ui::DragItem> dragFromTile(const std::string& windowTitle);
    void setAppearance(ui::Appearance appearance);

    // --- Used by the simulated windows ---
    std::uint64_t addWindowRecord(const platform::WindowOptions& options);
    SimWindowRecord windowRecord(std::uint64_t id) const;
    void updateWindow(std::uint64_t id, const std::string& operation,
                      const std::function<void(SimWindowRecord&)>& change);
    void centerWindow(std::uint64_t id);
    void orderFront(std::uint64_t id, bool makeKey, const std::string& operation);
    void closeWindow(std::uint64_t id);
    void releaseWindow(std::uint64_t id);

  private:
    friend class SimAccessibility;
    friend class SimWindowServer;
    friend class SimEventSynthesis;
    friend class SimScreenCapture;
    friend class SimWorkspace;
    friend class SimProcessTable;
    friend class SimScreens;
    friend class SimPasteboard;
    friend class SimUserInterface;
    friend class SimClock;
    friend struct TriggerEffects;

    struct State;
    SimWindowRecord& windowLocked(std::uint64_t id);
    // The visible window with that title; null when there is none.
    const SimWindowRecord* visibleWindowLocked(const std::string& title) const;
    // Holds the lock for one accessibility call, counts it, and fires the
    // triggers it matches once the call is done.
    class CallScope;
    void journalLocked(JournalEffect effect);
    void fireTriggersLocked(const TriggerOccurrence& occurrence);
    SimElement& elementLocked(const ElementId& id, pid_t pid);
    platform::Element handleLocked(const ElementId& id);
    platform::Value readValueLocked(const SimAttribute& attribute);
    // Counts a call and lets it take the accessibility call cost; false when
    // its answer would come after the calls' deadline (the clock then stands
    // at the deadline).
    bool countLocked(const ElementId& id, CallKind kind, const std::string& name);
    // Counts a call on the element behind `element` and returns it; null when
    // the simulation has no such element or the call ran past the calls'
    // deadline (the call is counted all the same).
    SimElement* countedElementLocked(const platform::Element& element, CallKind kind,
                                     const std::string& name);

    mutable std::mutex mutex_;
    std::unique_ptr<State> state_;
    std::atomic<std::uint64_t> nextSerial_{1};

    std::unique_ptr<SimAccessibility> accessibility_;
    std::unique_ptr<SimWindowServer> windowServer_;
    std::unique_ptr<SimEventSynthesis> events_;
    std::unique_ptr<SimScreenCapture> screenCapture_;
    std::unique_ptr<SimWorkspace> workspace_;
    std::unique_ptr<SimProcessTable> processes_;
    std::unique_ptr<SimScreens> screens_;
    std::unique_ptr<SimPasteboard> pasteboard_;
    std::unique_ptr<VirtualClock> clock_;
    std::unique_ptr<SimClock> journaledClock_;
    std::unique_ptr<runloop::RunLoop> runLoop_;
    std::unique_ptr<VirtualRunLoop> virtualRunLoop_;
    std::unique_ptr<SimUserInterface> userInterface_;
};

template <typename T> std::vector<T> SimDesktop::journalOf() const {
    std::vector<T> result;
    for (const auto& entry : journal())
        if (auto effect = entry.get<T>())
            result.push_back(*effect);
    return result;
}

} // namespace orvik::sim
