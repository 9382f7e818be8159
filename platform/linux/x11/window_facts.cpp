#include "linux/x11/window_facts.hpp"

#include "linux/process/proc_files.hpp"
#include "linux/x11/ewmh_names.hpp"

#include <X11/Xatom.h>
#include <X11/extensions/XRes.h>
#include <algorithm>
#include <map>

namespace orvik::linux_desktop {

namespace {

// The pid of the client that created a window, from the X resource extension; 0 when unknown.
std::uint32_t resourceOwner(Display* display, Window window) {
    XResClientIdSpec query{window, XRES_CLIENT_ID_PID_MASK};
    long count = 0;
    XResClientIdValue* values = nullptr;
    if (XResQueryClientIds(display, 1, &query, &count, &values) != Success)
        return 0;
    std::uint32_t pid = 0;
    for (long i = 0; i < count && pid == 0; ++i) {
        if (XResGetClientIdType(&values[i]) == XRES_CLIENT_ID_PID)
            pid = static_cast<std::uint32_t>(std::max<pid_t>(0, XResGetClientPid(&values[i])));
    }
    XResClientIdsDestroy(count, values);
    return pid;
}

std::vector<std::string> atomNames(WindowServerConnection::Access& x, Window window,
                                   const char* property) {
    std::vector<std::string> names;
    for (auto atom : itemsProperty(x.display(), window, x.atom(property))
                         .value_or(std::vector<std::uint32_t>{}))
        names.push_back(x.atomName(atom));
    return names;
}

std::string text(WindowServerConnection::Access& x, Window window, const char* property) {
    return textProperty(x.display(), window, x.atom(property)).value_or("");
}

// WM_CLASS holds the instance and the class, each ended by a NUL.
std::string windowClass(WindowServerConnection::Access& x, Window window) {
    const std::string both = text(x, window, x_atom::wmClass);
    const auto end = both.find('\0');
    if (end == std::string::npos)
        return {};
    const std::string rest = both.substr(end + 1);
    return rest.substr(0, rest.find('\0'));
}

// The window's area in root coordinates with its attributes.
std::optional<Rect> rootBoundsOf(WindowServerConnection::Access& x, Window window,
                                 const XWindowAttributes& attributes) {
    int rootX = 0;
    int rootY = 0;
    Window child = None;
    if (!XTranslateCoordinates(x.display(), window, x.root(), 0, 0, &rootX, &rootY, &child))
        return std::nullopt;
    return Rect{double(rootX), double(rootY), double(attributes.width), double(attributes.height)};
}

std::optional<StackedWindow> factsWithin(WindowServerConnection::Access& x, Window window,
                                         Window topLevel) {
    Display* display = x.display();
    XWindowAttributes client;
    XWindowAttributes frame;
    if (!XGetWindowAttributes(display, window, &client) ||
        !XGetWindowAttributes(display, topLevel, &frame))
        return std::nullopt;
    const auto bounds = rootBoundsOf(x, window, client);
    if (!bounds)
        return std::nullopt;
    StackedWindow stacked;
    stacked.topLevel = topLevel;
    XWindowFacts& facts = stacked.facts;
    facts.window = static_cast<std::uint32_t>(window);
    facts.clientBounds = *bounds;
    facts.frameExtents = extentsProperty(x, window, x_atom::frameExtents);
    // Viewable: the window and every window holding it are mapped (a window
    // manager may keep the frame of a minimised client mapped).
    facts.viewable = client.map_state == IsViewable && frame.map_state == IsViewable;
    facts.overrideRedirect = client.override_redirect;
    if (auto pid = itemsProperty(display, window, x.atom(x_atom::wmPid)); pid && !pid->empty())
        facts.netWmPid = pid->front();
    if (facts.netWmPid == 0)
        facts.resourcePid = resourceOwner(display, window);
    facts.wmClass = windowClass(x, window);
    facts.netWmName = text(x, window, x_atom::netWmName);
    facts.wmName = text(x, window, x_atom::wmName);
    facts.windowTypes = atomNames(x, window, x_atom::windowType);
    facts.states = atomNames(x, window, x_atom::state);
    if (auto opacity = itemsProperty(display, window, x.atom(x_atom::windowOpacity));
        opacity && !opacity->empty())
        facts.opacity = opacity->front();
    stacked.gtkApplicationId = text(x, window, x_atom::gtkApplicationId);
    return stacked;
}

} // namespace

std::optional<FrameExtents> extentsProperty(WindowServerConnection::Access& x, Window window,
                                            const char* property) {
    auto extents = itemsProperty(x.display(), window, x.atom(property));
    if (!extents || extents->size() != 4)
        return std::nullopt;
    return FrameExtents{double((*extents)[0]), double((*extents)[1]), double((*extents)[2]),
                        double((*extents)[3])};
}

std::optional<ClientGeometry> clientGeometry(WindowServerConnection::Access& x, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(x.display(), window, &attributes))
        return std::nullopt;
    const auto bounds = rootBoundsOf(x, window, attributes);
    if (!bounds)
        return std::nullopt;
    return ClientGeometry{*bounds, extentsProperty(x, window, x_atom::gtkFrameExtents)};
}

Rect StackedWindow::frame() const {
    const FrameExtents extents = facts.frameExtents.value_or(FrameExtents{});
    return {facts.clientBounds.x - extents.left, facts.clientBounds.y - extents.top,
            facts.clientBounds.width + extents.left + extents.right,
            facts.clientBounds.height + extents.top + extents.bottom};
}

bool windowManagerRuns(WindowServerConnection::Access& x) {
    const Atom check = x.atom(x_atom::supportingWmCheck);
    auto named = itemsProperty(x.display(), x.root(), check);
    if (!named || named->empty())
        return false;
    auto confirmed = itemsProperty(x.display(), named->front(), check);
    return confirmed && !confirmed->empty() && confirmed->front() == named->front();
}

std::vector<StackedWindow> stackedWindows(WindowServerConnection::Access& x) {
    Display* display = x.display();
    const bool managedDesktop = windowManagerRuns(x);
    std::map<Window, Window> clientOfTopLevel;
    if (managedDesktop) {
        for (auto client : itemsProperty(display, x.root(), x.atom(x_atom::clientList))
                               .value_or(std::vector<std::uint32_t>{})) {
            if (auto topLevel = topLevelWindow(display, client))
                clientOfTopLevel.emplace(*topLevel, client);
        }
    }
    std::vector<StackedWindow> windows;
    auto children = childWindows(display, x.root());
    std::reverse(children.begin(), children.end());
    const auto kinds = windowKinds(display, children);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Window child = children[i];
        const auto& kind = kinds[i];
        if (!kind || kind->inputOnly)
            continue;
        if (auto client = clientOfTopLevel.find(child); client != clientOfTopLevel.end()) {
            if (auto facts = factsWithin(x, client->second, child)) {
                facts->managed = true;
                windows.push_back(std::move(*facts));
            }
            continue;
        }
        if (!kind->viewable)
            continue;
        if (!kind->overrideRedirect && managedDesktop)
            continue; // the window manager's own windows
        if (auto facts = factsWithin(x, child, child);
            facts && (!kind->overrideRedirect || facts->owner() != 0))
            windows.push_back(std::move(*facts));
    }
    return windows;
}

std::optional<StackedWindow> windowFacts(WindowServerConnection::Access& x, Window window) {
    auto topLevel = topLevelWindow(x.display(), window);
    if (!topLevel)
        return std::nullopt;
    auto facts = factsWithin(x, window, *topLevel);
    if (facts) {
        auto clients = itemsProperty(x.display(), x.root(), x.atom(x_atom::clientList));
        facts->managed = clients && std::find(clients->begin(), clients->end(),
                                              static_cast<std::uint32_t>(window)) != clients->end();
    }
    return facts;
}

void addOwnerNames(std::vector<StackedWindow>& windows,
                   const AccessibleApplications& applications) {
    std::map<pid_t, std::string> accessibleNames;
    if (applications) {
        for (auto& application : applications())
            accessibleNames.emplace(application.pid, std::move(application.name));
    }
    for (auto& window : windows) {
        const pid_t owner = window.owner();
        if (auto it = accessibleNames.find(owner); it != accessibleNames.end())
            window.facts.accessibleName = it->second;
        window.facts.processName = processName(owner).value_or("");
    }
}

std::optional<Window> activeWindow(WindowServerConnection::Access& x) {
    auto active = itemsProperty(x.display(), x.root(), x.atom(x_atom::activeWindow));
    if (!active || active->empty() || active->front() == 0)
        return std::nullopt;
    return Window{active->front()};
}

} // namespace orvik::linux_desktop
