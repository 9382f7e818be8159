#pragma once

#include "common/ui/color.hpp"
#include "common/ui/content.hpp"
#include "platform/geometry.hpp"
#include "platform/screens.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace orvik::platform {

enum class WindowKind {
    // An ordinary titled window: closable and miniaturizable, never resizable.
    titled,
    // A floating panel without a title bar that never activates the application.
    floatingPanel,
};

// How a window is made. Sizes are in points.
struct WindowOptions {
    WindowKind kind = WindowKind::titled;
    std::string title;
    Size contentSize;
    bool titleHidden = false;
    bool titleBarTransparent = false;
    bool fullSizeContentView = false;
    ui::AdaptiveColor background = ui::clear;
    bool opaque = true;
    bool hasShadow = true;
    bool movable = true;
    bool hidesOnDeactivate = false;
    bool becomesKeyOnlyIfNeeded = false;
};

// One window of the user interface. Frames and origins are in the screen
// list's coordinate space (see Screen); the origin is the bottom-left corner.
// Called on the main thread only.
class Window {
  public:
    virtual ~Window() = default;

    virtual Rect frame() = 0;
    virtual void setFrameOrigin(Point origin) = 0;
    // Centres the window on its screen.
    virtual void center() = 0;
    // The screen that holds most of the window; absent when it is on none.
    virtual std::optional<Screen> screen() = 0;

    virtual bool isVisible() = 0;
    virtual void makeKeyAndOrderFront() = 0;
    // Shows the window in front of the others even when another application is active.
    virtual void orderFrontRegardless() = 0;
    // Hides the window without closing it.
    virtual void orderOut() = 0;
    // Closes the window as its close button would; a closed window can be shown again.
    virtual void close() = 0;

    // Replaces the whole content; nothing of the old content is kept, so the
    // old buttons' action objects are released.
    virtual void setContent(ui::Content content) = 0;
};

// Windows, panels and their content.
class UserInterface {
  public:
    virtual ~UserInterface() = default;

    // A window that is not shown yet.
    virtual std::shared_ptr<Window> createWindow(const WindowOptions& options) = 0;
    // Runs on the main thread when a titled window closes and no other titled window is open.
    virtual void setLastWindowClosedHandler(std::function<void()> handler) = 0;
    virtual ui::Appearance appearance() = 0;
};

} // namespace orvik::platform
