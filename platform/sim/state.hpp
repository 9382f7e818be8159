/*
 * Holds the single store behind the simulated services and the desktop's own methods. Scene
 * settings, the journal and the program's windows sit together here, so one mutex keeps them
 * consistent with each other.
 */
#pragma once

#include "sim/desktop.hpp"
#include "sim/ui_model.hpp"

#include <functional>

namespace orvik::sim {

// Everything the simulated desktop knows, guarded by SimDesktop's mutex.
struct SimDesktop::State {
    std::vector<platform::RunningApplication> applications;
    std::map<pid_t, SimProcess> processes;
    long workspaceLookups = 0;
    std::map<ElementId, SimElement> elements;

    bool windowListAvailable = true;
    // Whether the window server can tell which window is in front and focused.
    bool frontWindowKnown = true;
    std::vector<platform::WindowInfo> windowList;
    // Used twice: as the default list of shareable windows and as the source of captured images.
    std::map<std::uint32_t, platform::ImageRef> windowImages;
    ScreenCaptureModel screenCapture;
    std::vector<CaptureRequest> captureRequests;

    std::vector<platform::Screen> screens;
    // An index into `screens`; it must be changed together with that list, since lookups use at()
    // and throw when it is out of range.
    std::optional<std::size_t> mainScreen;
    Rect mainDisplayBounds{0, 0, 1440, 900};

    Grant accessibilityGrant;
    Grant screenCaptureGrant;
    std::optional<pid_t> frontmost;
    std::string mainBundlePath = "/Applications/OrvikTenzel Computer Use.app";
    bool urlsOpen = true;

    std::optional<std::vector<platform::PasteboardItem>> pasteboard =
        std::vector<platform::PasteboardItem>{};
    long pasteboardChangeCount = 0;

    EventFailures eventFailures;
    platform::Clock::Duration accessibilityCallCost{};
    // Set through Accessibility::limitCallsUntil.
    std::optional<platform::Clock::Duration> callsDeadline;
    long mouseEventsCreated = 0;
    long keyboardEventsCreated = 0;
    long scrollEventsCreated = 0;
    long postsToProcesses = 0;

    std::map<CallKey, long> calls;
    std::vector<JournalEntry> journal;
    std::vector<ArmedTrigger> triggers;
    std::map<platform::DisplayId, Rect> displayBounds; // besides the main display
    long screenCaptureRequests = 0;

    // Only ever appended to: a window's id is its position plus one, so erasing a record would
    // redirect later ids.
    std::vector<SimWindowRecord> uiWindows;
    // Grows by one at each ordering to the front.
    long uiOrder = 0;
    ui::Appearance appearance = ui::Appearance::aqua;
    // Copied under the mutex and called without it.
    std::function<void()> lastWindowClosed;
};

} // namespace orvik::sim
