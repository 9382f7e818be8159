#pragma once

#include "linux/x11/window_image.hpp"
#include "linux/x11/x_display.hpp"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace orvik::linux_desktop {

class DesktopGeneration;
struct StackedWindow;

// The window server's X connection: window lists, images, screens and window
// manager requests of every X window service go through it, one call at a
// time. Opening it switches on the Composite extension's automatic
// redirection of the root's children, so that every top-level window keeps
// its whole image even where others cover it; that lasts as long as the
// connection.
class WindowServerConnection {
  public:
    // Null when the display cannot be opened.
    static std::unique_ptr<WindowServerConnection> open(const std::string& displayName = {});

    ~WindowServerConnection();

    class Access;
    // Exclusive use of the connection until the access ends.
    Access access();

    // The desktop's generation, which tells a held reading of the window
    // stack from an old one.
    void followGeneration(const DesktopGeneration& generation) { generation_ = &generation; }
    // While held, one observation of the desktop is under way: the window
    // stack is read once per desktop generation, and that reading answers
    // every later read of it. Nothing is held without a generation to follow.
    void holdStack(bool held);

  private:
    explicit WindowServerConnection(DisplayPtr display);

    struct HeldStack;

    std::mutex mutex_;
    DisplayPtr display_;
    bool composite_ = false;
    std::map<std::string, Atom> atoms_;
    std::map<Atom, std::string> atomNames_;
    std::unique_ptr<WindowImageReader> images_;
    const DesktopGeneration* generation_ = nullptr;
    // Set while the stack is held.
    std::unique_ptr<HeldStack> heldStack_;
};

class WindowServerConnection::Access {
  public:
    Display* display() const { return connection_->display_.get(); }
    Window root() const { return DefaultRootWindow(display()); }
    // Whether the Composite extension is present (and redirection on).
    bool composite() const { return connection_->composite_; }
    // Atoms by name and names by atom, each asked of the server once.
    Atom atom(const char* name);
    const std::string& atomName(Atom atom);
    WindowImageReader& images() { return *connection_->images_; }
    // The stack read while held, in the desktop's current generation; null
    // when there is none.
    const std::vector<StackedWindow>* heldStack() const;
    // Keeps `windows` as the held reading of the stack, while it is held.
    void keepStack(const std::vector<StackedWindow>& windows);

  private:
    friend class WindowServerConnection;
    explicit Access(WindowServerConnection& connection)
        : connection_(&connection), lock_(connection.mutex_) {}
    WindowServerConnection* connection_;
    std::unique_lock<std::mutex> lock_;
};

} // namespace orvik::linux_desktop
