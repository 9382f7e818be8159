#pragma once

#include "platform/accessibility.hpp"
#include "platform/application.hpp"
#include "platform/clock.hpp"
#include "platform/events.hpp"
#include "platform/pasteboard.hpp"
#include "platform/process_table.hpp"
#include "platform/screen_capture.hpp"
#include "platform/screens.hpp"
#include "platform/user_interface.hpp"
#include "platform/window_server.hpp"
#include "platform/workspace.hpp"

namespace orvik::platform {

// Every service of the desktop, handed to the application at start-up.
struct Platform {
    Accessibility& accessibility;
    WindowServer& windowServer;
    EventSynthesis& events;
    ScreenCaptureFramework& screenCapture;
    Workspace& workspace;
    ProcessTable& processes;
    Screens& screens;
    Pasteboard& pasteboard;
    Clock& clock;
    Application& application;
    UserInterface& userInterface;
};

} // namespace orvik::platform
