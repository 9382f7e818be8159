/*
 * Declares the services through which a program under simulation reaches its desktop, one class
 * for each platform interface. Each service holds only a reference to the SimDesktop, so two
 * services on one desktop see the same state: a window closed through one object is closed for the
 * rest. State that outlives a call belongs in SimDesktop::State, not in these classes. The desktop
 * must outlive its services and the windows that SimUserInterface hands out.
 */
#pragma once

#include "platform/platform.hpp"
#include "sim/journal.hpp"

namespace orvik::sim {

// A forward declaration is enough, since this header only stores and passes references to the
// desktop.
class SimDesktop;

// The simulated services: thin views of one SimDesktop.

class SimAccessibility final : public platform::Accessibility {
  public:
    explicit SimAccessibility(SimDesktop& desktop) : desktop_(desktop) {}
    bool isProcessTrusted() override;
    bool isProcessTrustedWithPrompt(bool prompt) override;
    platform::Element systemWideElement() override;
    platform::Element applicationElement(pid_t pid) override;
    platform::AXResult<std::vector<std::string>> attributeNames(const platform::Element&) override;
    platform::AXResult<platform::Value> attributeValue(const platform::Element&,
                                                       const std::string& name) override;
    platform::AXResult<std::vector<platform::Element>>
    attributeValues(const platform::Element& element, const std::string& name, std::size_t index,
                    std::size_t maxCount) override;
    platform::AXResult<bool> isAttributeSettable(const platform::Element&,
                                                 const std::string& name) override;
    platform::AXError setAttributeValue(const platform::Element&, const std::string& name,
                                        const platform::Value& value) override;
    std::unique_ptr<platform::NodeReader>
    openNodeReader(const platform::NodeReadLimits& limits) override;
    platform::AXResult<std::vector<std::string>> actionNames(const platform::Element&) override;
    // One call can count for two kinds of trigger: a CallCondition counts it whatever it answers,
    // an ActionCondition only when the action succeeds.
    platform::AXError performAction(const platform::Element&, const std::string& action) override;
    platform::AXResult<pid_t> processIdentifier(const platform::Element&) override;
    platform::AXResult<platform::Element> elementAtPosition(const platform::Element& root,
                                                            Point point) override;
    // The deadline is kept in State::callsDeadline, so it belongs to the desktop and not to this
    // object.
    void limitCallsUntil(std::optional<platform::Clock::Duration> deadline) override;
    std::string adviceFor(platform::AccessibilityTrouble trouble) override;

  private:
    // Not owned. As a reference member it also makes the service impossible to reassign to another
    // desktop.
    SimDesktop& desktop_;
};

class SimWindowServer final : public platform::WindowServer {
  public:
    explicit SimWindowServer(SimDesktop& desktop) : desktop_(desktop) {}
    // No list and an empty list are different answers; State::windowListAvailable is kept apart
    // from the list for this.
    std::optional<std::vector<platform::WindowInfo>> onScreenWindowList() override;
    platform::ImageRef windowImage(std::uint32_t windowId) override;
    // An empty optional is not the same as false: State::frontWindowKnown covers the case where
    // the server cannot tell.
    std::optional<bool> isInFrontAndFocused(std::uint32_t windowId) override;
    bool preflightScreenCaptureAccess() override;
    bool requestScreenCaptureAccess() override;
    platform::DisplayId mainDisplay() override;
    // The main display's bounds are kept in State::mainDisplayBounds, those of other displays in
    // State::displayBounds.
    Rect displayBounds(platform::DisplayId display) override;

  private:
    SimDesktop& desktop_;
};

class SimEventSynthesis final : public platform::EventSynthesis {
  public:
    explicit SimEventSynthesis(SimDesktop& desktop) : desktop_(desktop) {}
    std::shared_ptr<platform::EventSource> createSource(platform::EventSourceState state) override;
    // Creation can yield no event, so callers must check the result before posting it.
    std::optional<platform::Event> createMouseEvent(const platform::EventSource* source,
                                                    platform::MouseEventType type, Point location,
                                                    platform::MouseButton button) override;
    std::optional<platform::Event> createKeyboardEvent(const platform::EventSource* source,
                                                       std::uint16_t keyCode,
                                                       bool keyDown) override;
    std::optional<platform::Event> createScrollWheelEvent(const platform::EventSource* source,
                                                          platform::ScrollUnit unit,
                                                          std::uint32_t wheelCount,
                                                          std::int32_t wheel1, std::int32_t wheel2,
                                                          std::int32_t wheel3) override;
    // An EventCondition counts events posted here as well as those sent with postToPid.
    void post(platform::EventTap tap, const platform::Event& event) override;
    bool postToPid(pid_t pid, const platform::Event& event) override;

  private:
    bool mayCreate(platform::EventKind kind);
    void record(const PostedEvent& posted);
    SimDesktop& desktop_;
};

// Unlike services that answer by return value, this one answers through completions, and the scene
// can make it fail or stay silent.
class SimScreenCapture final : public platform::ScreenCaptureFramework {
  public:
    explicit SimScreenCapture(SimDesktop& desktop) : desktop_(desktop) {}
    // The completion runs on a separate thread without the desktop's mutex, or never runs when the
    // scene's behaviour is to hang.
    void getShareableContent(ContentCompletion completion) override;
    // A window without a stored image still completes under the answering behaviour, with a
    // default-constructed image and no error.
    void captureImage(const platform::ContentFilter& filter,
                      const platform::StreamConfiguration& configuration,
                      ImageCompletion completion) override;

  private:
    SimDesktop& desktop_;
};

class SimWorkspace final : public platform::Workspace {
  public:
    explicit SimWorkspace(SimDesktop& desktop) : desktop_(desktop) {}
    std::vector<platform::RunningApplication> runningApplications() override;
    std::optional<platform::RunningApplication> runningApplication(pid_t pid) override;
    // The entries are optional so that the answer can hold a gap where a process has no
    // application.
    std::vector<std::optional<platform::RunningApplication>>
    runningApplicationsOf(const std::vector<pid_t>& pids) override;
    std::optional<platform::RunningApplication> frontmostApplication() override;
    bool unhide(pid_t pid) override;
    bool activate(pid_t pid, unsigned options) override;
    bool openURL(const std::string& url) override;
    platform::ImageRef iconForFile(const std::string& path) override;
    std::string mainBundlePath() override;

  private:
    SimDesktop& desktop_;
};

// The scene's processes, and the real process table for every other one.
class SimProcessTable final : public platform::ProcessTable {
  public:
    explicit SimProcessTable(SimDesktop& desktop) : desktop_(desktop) {}
    std::optional<std::string> commandLine(pid_t pid) override;
    std::optional<pid_t> parentProcessId(pid_t pid) override;

  private:
    // The scene's own process with that identifier, if it declares one.
    std::optional<SimProcess> declared(pid_t pid) const;
    SimDesktop& desktop_;
};

class SimScreens final : public platform::Screens {
  public:
    explicit SimScreens(SimDesktop& desktop) : desktop_(desktop) {}
    // Returns a copy, which does not follow later changes to the scene.
    std::vector<platform::Screen> screens() override;
    // Empty when the scene names no main screen, even if it has screens.
    std::optional<platform::Screen> mainScreen() override;

  private:
    SimDesktop& desktop_;
};

class SimPasteboard final : public platform::Pasteboard {
  public:
    explicit SimPasteboard(SimDesktop& desktop) : desktop_(desktop) {}
    // Keeps "no list" and "empty list" apart, as State::pasteboard does, which starts as an empty
    // list.
    std::optional<std::vector<platform::PasteboardItem>> items() override;
    long clearContents() override;
    bool setString(const std::string& text, const std::string& type) override;
    bool writeItems(const std::vector<platform::PasteboardItem>& items) override;

  private:
    // Journals one operation with the change count it left.
    void journalLocked(PasteboardOperationKind kind, std::vector<platform::PasteboardItem> items);
    SimDesktop& desktop_;
};

// The platform's clock: the desktop's virtual clock, with every sleep in the journal.
class SimClock final : public platform::Clock {
  public:
    explicit SimClock(SimDesktop& desktop) : desktop_(desktop) {}
    Duration now() override;
    // Takes no real time; virtual time moves forward instead. A loop that polls now() without
    // sleeping may therefore never reach its deadline.
    void sleep(Duration duration) override;

  private:
    SimDesktop& desktop_;
};

class SimUserInterface final : public platform::UserInterface {
  public:
    explicit SimUserInterface(SimDesktop& desktop) : desktop_(desktop) {}
    // The caller owns the returned view. Dropping the last reference marks the desktop's record as
    // released but keeps it for later inspection.
    std::shared_ptr<platform::Window> createWindow(const platform::WindowOptions& options) override;
    // The handler replaces the earlier one. It runs on the thread that closes the last open titled
    // window, after the mutex is released.
    void setLastWindowClosedHandler(std::function<void()> handler) override;
    // Reports the value last given to SimDesktop::setAppearance, or aqua before that.
    ui::Appearance appearance() override;

  private:
    SimDesktop& desktop_;
};

} // namespace orvik::sim
