#pragma once

#include "sim/desktop.hpp"

namespace orvik::sim {

// Everything the simulated desktop knows, guarded by SimDesktop's mutex.
struct SimDesktop::State {
    std::vector<platform::RunningApplication> applications;
    std::map<ElementId, SimElement> elements;

    bool windowListAvailable = true;
    std::vector<platform::Dictionary> windowList;
    std::map<std::uint32_t, platform::ImageRef> windowImages;
    ScreenCaptureModel screenCapture;
    std::vector<CaptureRequest> captureRequests;

    std::vector<platform::Screen> screens;
    std::optional<std::size_t> mainScreen;
    Rect mainDisplayBounds{0, 0, 1440, 900};

    Grant accessibilityGrant;
    Grant screenCaptureGrant;
    std::optional<pid_t> frontmost;
    std::string mainBundlePath = "/Applications/OrvikTenzel Computer Use.app";

    std::optional<std::vector<platform::PasteboardItem>> pasteboard =
        std::vector<platform::PasteboardItem>{};
    long pasteboardChangeCount = 0;

    EventFailures eventFailures;
    long mouseEventsCreated = 0;
    long keyboardEventsCreated = 0;
    long scrollEventsCreated = 0;

    std::map<CallKey, long> calls;
    std::vector<JournalEntry> journal;
    std::vector<ArmedTrigger> triggers;
};

} // namespace orvik::sim
