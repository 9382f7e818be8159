#include "linux/x11/window_server_connection.hpp"

#include <X11/extensions/Xcomposite.h>

namespace orvik::linux_desktop {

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

WindowServerConnection::Access WindowServerConnection::access() {
    return Access(*this);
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
    if (it == names.end()) {
        char* name = XGetAtomName(display(), atom);
        it = names.emplace(atom, name ? name : "").first;
        if (name)
            XFree(name);
    }
    return it->second;
}

} // namespace orvik::linux_desktop
