/*
 * Owns one X display together with its atom caches, image reader and held window stack, and lends
 * them out through Access, whose lock on mutex_ keeps users apart. A held stack answers reads only
 * while its stored generation equals the desktop's current one.
 */
#include "linux/x11/window_server_connection.hpp"

#include "linux/desktop_generation.hpp"
#include "linux/x11/window_facts.hpp"

#include <X11/extensions/Xcomposite.h>

#include <optional>

namespace orvik::linux_desktop {

// The generation is empty until keepStack stores a reading, and an empty optional equals no
// number, so heldStack answers null until then.
struct WindowServerConnection::HeldStack {
    std::optional<std::uint64_t> generation;
    std::vector<StackedWindow> windows;
};

std::unique_ptr<WindowServerConnection>
WindowServerConnection::open(const std::string& displayName) {
    auto display = openDisplay(displayName);
    if (!display)
        return nullptr;
    return std::unique_ptr<WindowServerConnection>(new WindowServerConnection(std::move(display)));
}

WindowServerConnection::WindowServerConnection(DisplayPtr display)
    : display_(std::move(display)), images_(std::make_unique<WindowImageReader>(display_.get())) {
    int eventBase = 0;
    int errorBase = 0;
    composite_ = XCompositeQueryExtension(display_.get(), &eventBase, &errorBase);
    if (composite_) {
        XCompositeRedirectSubwindows(display_.get(), DefaultRootWindow(display_.get()),
                                     CompositeRedirectAutomatic);
        XSync(display_.get(), False);
    }
}

// Defined here because HeldStack must be complete to be deleted. Members go in reverse order of
// declaration, so images_ releases its segment while display_ is still open.
WindowServerConnection::~WindowServerConnection() = default;

WindowServerConnection::Access WindowServerConnection::access() {
    return Access(*this);
}

// Takes the mutex that Access holds, so a thread must end its own Access before calling this.
// Holding again discards the earlier reading.
void WindowServerConnection::holdStack(bool held) {
    const std::lock_guard lock(mutex_);
    heldStack_ = held && generation_ ? std::make_unique<HeldStack>() : nullptr;
}

const std::vector<StackedWindow>* WindowServerConnection::Access::heldStack() const {
    const auto& held = connection_->heldStack_;
    // A reading kept in generation 7 is no longer given out once the current one is 8.
    if (!held || held->generation != connection_->generation_->current())
        return nullptr;
    return &held->windows;
}

void WindowServerConnection::Access::keepStack(const std::vector<StackedWindow>& windows) {
    if (auto& held = connection_->heldStack_) {
        held->generation = connection_->generation_->current();
        held->windows = windows;
    }
}

Atom WindowServerConnection::Access::atom(const char* name) {
    auto& atoms = connection_->atoms_;
    auto it = atoms.find(name);
    if (it == atoms.end())
        it = atoms.emplace(name, internAtom(display(), name)).first;
    return it->second;
}

const std::string& WindowServerConnection::Access::atomName(Atom atom) {
    auto& names = connection_->atomNames_;
    auto it = names.find(atom);
    // A failed lookup is cached as an empty name, so it is not asked again either.
    if (it == names.end()) {
        char* name = XGetAtomName(display(), atom);
        it = names.emplace(atom, name ? name : "").first;
        if (name)
            XFree(name);
    }
    return it->second;
}

} // namespace orvik::linux_desktop
