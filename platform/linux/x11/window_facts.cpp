/*
 * Reads what X knows about windows: place, owner, names, types and states. A stack read first
 * pairs managed clients with the root children that hold them, picks the children worth listing,
 * and then asks for all their facts in one batch. A single window goes through the same batch code
 * with a list of one. Results are matched to requests by index alone, so the lists built side by
 * side here must stay in step. The stack is kept in the connection access and reused from there,
 * and owner names are added in a separate step.
 */
#include "linux/x11/window_facts.hpp"

#include "linux/process/proc_files.hpp"
#include "linux/x11/ewmh_names.hpp"
#include "linux/x11/x_request_batch.hpp"

#include <X11/Xatom.h>
#include <X11/extensions/XRes.h>
#include <algorithm>
#include <array>
#include <map>
#include <span>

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
    // Stops at the first usable pid. A negative pid, the library's answer when it has none, is
    // clamped to 0 and so counts as unknown.
    for (long i = 0; i < count && pid == 0; ++i) {
        if (XResGetClientIdType(&values[i]) == XRES_CLIENT_ID_PID)
            pid = static_cast<std::uint32_t>(std::max<pid_t>(0, XResGetClientPid(&values[i])));
    }
    // Frees the array the query allocated; the pid has been copied out by now.
    XResClientIdsDestroy(count, values);
    return pid;
}

// Four margins (left, right, top, bottom); absent for other than four items.
std::optional<FrameExtents> extentsOf(const std::optional<std::vector<std::uint32_t>>& extents) {
    // Items 5, 5, 30, 5 become left 5, right 5, top 30, bottom 5.
    if (!extents || extents->size() != 4)
        return std::nullopt;
    return FrameExtents{double((*extents)[0]), double((*extents)[1]), double((*extents)[2]),
                        double((*extents)[3])};
}

std::vector<std::string> atomNames(WindowServerConnection::Access& x,
                                   const std::optional<RawProperty>& property) {
    std::vector<std::string> names;
    // A missing property and an empty one both give an empty list, which callers read as untyped
    // or without states.
    for (auto atom : itemsOf(property).value_or(std::vector<std::uint32_t>{}))
        names.push_back(x.atomName(atom));
    return names;
}

// WM_CLASS holds the instance and the class, each ended by a NUL.
std::string windowClass(const std::optional<RawProperty>& property) {
    const std::string both = textOf(property).value_or("");
    // The instance, NUL, the class, NUL: "xterm", "XTerm" yields "XTerm". Without a first NUL
    // there is no class to tell apart, so the result is empty; a missing last NUL does no harm, as
    // the rest is then taken whole.
    const auto end = both.find('\0');
    if (end == std::string::npos)
        return {};
    const std::string rest = both.substr(end + 1);
    return rest.substr(0, rest.find('\0'));
}

std::optional<std::uint32_t> firstItem(const std::optional<RawProperty>& property) {
    const auto items = itemsOf(property);
    return items && !items->empty() ? std::optional(items->front()) : std::nullopt;
}

// A client (or a window standing for itself) and the child of the root that holds it.
struct HeldWindow {
    Window window = None;
    Window topLevel = None;
};

// The properties read of every window, in this order.
constexpr std::array windowProperties = {
    x_atom::frameExtents, x_atom::wmPid,         x_atom::wmClass,
    x_atom::netWmName,    x_atom::wmName,        x_atom::windowType,
    x_atom::state,        x_atom::windowOpacity, x_atom::gtkApplicationId,
};

// The facts of each window, all asked at once; absent for one that has gone.
std::vector<std::optional<StackedWindow>> factsWithin(WindowServerConnection::Access& x,
                                                      std::span<const HeldWindow> held) {
    Display* display = x.display();
    std::vector<Window> placed;
    std::vector<PropertyRequest> asked;
    // Each window adds two places, its own and its top level's, and one request per entry of
    // windowProperties. The reads below rely on this layout: window i has its places at 2i and 2i
    // + 1 and its nine properties from 9i on.
    for (const auto& [window, topLevel] : held) {
        placed.push_back(window);
        placed.push_back(topLevel);
        for (const char* property : windowProperties)
            asked.push_back({window, x.atom(property)});
    }
    const auto places = readPlaces(display, placed);
    const auto properties = readProperties(display, asked);
    std::vector<std::optional<StackedWindow>> found;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const auto& client = places[2 * i];
        const auto& frame = places[2 * i + 1];
        // The empty slot keeps the result in step with held, since callers look facts up by the
        // same index.
        if (!client || !frame) {
            found.emplace_back();
            continue;
        }
        const auto property = [&](const char* name) -> const std::optional<RawProperty>& {
            // The search compares pointers, not text, so a name must be one of the x_atom
            // constants listed in windowProperties. Any other would give the end position and so
            // an index outside this window's share. For window 2, wmClass is entry 18 + 2 = 20.
            const auto at = std::find(windowProperties.begin(), windowProperties.end(), name);
            return properties[i * windowProperties.size() +
                              static_cast<std::size_t>(at - windowProperties.begin())];
        };
        StackedWindow stacked;
        stacked.topLevel = held[i].topLevel;
        XWindowFacts& facts = stacked.facts;
        facts.window = static_cast<std::uint32_t>(held[i].window);
        facts.clientBounds = Rect{double(client->rootX), double(client->rootY),
                                  double(client->width), double(client->height)};
        facts.frameExtents = extentsOf(itemsOf(property(x_atom::frameExtents)));
        // Viewable: the window and every window holding it are mapped (a window
        // manager may keep the frame of a minimised client mapped).
        facts.viewable = client->viewable && frame->viewable;
        facts.overrideRedirect = client->overrideRedirect;
        facts.netWmPid = firstItem(property(x_atom::wmPid)).value_or(0);
        // A separate query for each window, outside the batch, so it is made only when the window
        // does not state a pid itself.
        if (facts.netWmPid == 0)
            facts.resourcePid = resourceOwner(display, held[i].window);
        facts.wmClass = windowClass(property(x_atom::wmClass));
        facts.netWmName = textOf(property(x_atom::netWmName)).value_or("");
        facts.wmName = textOf(property(x_atom::wmName)).value_or("");
        facts.windowTypes = atomNames(x, property(x_atom::windowType));
        facts.states = atomNames(x, property(x_atom::state));
        facts.opacity = firstItem(property(x_atom::windowOpacity));
        stacked.gtkApplicationId = textOf(property(x_atom::gtkApplicationId)).value_or("");
        found.push_back(std::move(stacked));
    }
    return found;
}

} // namespace

std::optional<FrameExtents> extentsProperty(WindowServerConnection::Access& x, Window window,
                                            const char* property) {
    return extentsOf(itemsProperty(x.display(), window, x.atom(property)));
}

std::optional<ClientGeometry> clientGeometry(WindowServerConnection::Access& x, Window window) {
    // The span covers just this one window, so the front entry is its place, absent when the
    // window could not be read.
    const auto place = readPlaces(x.display(), {&window, 1}).front();
    if (!place)
        return std::nullopt;
    return ClientGeometry{Rect{double(place->rootX), double(place->rootY), double(place->width),
                               double(place->height)},
                          extentsProperty(x, window, x_atom::gtkFrameExtents)};
}

Rect StackedWindow::frame() const {
    // Without the property all margins are zero and the frame equals the client's bounds.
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
    // The window named by the root must name itself too. A window manager that has exited can
    // leave the root property behind, but its own window is gone, and then the check fails.
    auto confirmed = itemsProperty(x.display(), named->front(), check);
    return confirmed && !confirmed->empty() && confirmed->front() == named->front();
}

namespace {

std::vector<StackedWindow> readStackedWindows(WindowServerConnection::Access& x) {
    Display* display = x.display();
    const bool managedDesktop = windowManagerRuns(x);
    // Keyed by the root's child, because the stacking order lists those and not the clients a
    // window manager may have put inside frames. Should two clients share a top level, the first
    // in the client list is kept.
    std::map<Window, Window> clientOfTopLevel;
    if (managedDesktop) {
        const auto listed = itemsProperty(display, x.root(), x.atom(x_atom::clientList))
                                .value_or(std::vector<std::uint32_t>{});
        const std::vector<Window> clients(listed.begin(), listed.end());
        const auto topLevels = topLevelWindows(display, clients);
        for (std::size_t i = 0; i < clients.size(); ++i)
            if (topLevels[i])
                clientOfTopLevel.emplace(*topLevels[i], clients[i]);
    }
    auto children = childWindows(display, x.root());
    // Puts the front window first, the order callers count on when they take the first match as
    // topmost. It has to happen before the kinds are read, as both lists are walked with one
    // index.
    std::reverse(children.begin(), children.end());
    const auto kinds = windowKinds(display, children);
    // Each window of the stacking order that may be listed, whether it is a
    // managed client and whether it is listed only with an owner (an
    // override-redirect window: an open menu); their facts are then asked all at once.
    std::vector<HeldWindow> held;
    // This list and needsOwner gain one entry with every push to held; a path that skips one would
    // shift the flags of all later windows.
    std::vector<bool> managed;
    std::vector<bool> needsOwner;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Window child = children[i];
        const auto& kind = kinds[i];
        // Gone since the children were listed, or a window that takes input but draws nothing.
        if (!kind || kind->inputOnly)
            continue;
        // Comes before the viewable test on purpose: a minimised client is often unmapped, yet it
        // must stay listed so that it can be found and unhidden.
        if (auto client = clientOfTopLevel.find(child); client != clientOfTopLevel.end()) {
            held.push_back({client->second, child});
            managed.push_back(true);
            needsOwner.push_back(false);
            continue;
        }
        if (!kind->viewable)
            continue;
        if (!kind->overrideRedirect && managedDesktop)
            continue; // the window manager's own windows
        // No client is known inside, so the child stands for both the window and its top level.
        held.push_back({child, child});
        managed.push_back(false);
        needsOwner.push_back(kind->overrideRedirect);
    }
    auto facts = factsWithin(x, held);
    std::vector<StackedWindow> windows;
    for (std::size_t i = 0; i < held.size(); ++i) {
        // Drops windows that vanished before their facts were read, and override-redirect windows
        // that nobody can be named for.
        if (!facts[i] || (needsOwner[i] && facts[i]->owner() == 0))
            continue;
        // The facts batch does not set this flag; it is known only from the walk above.
        facts[i]->managed = managed[i];
        windows.push_back(std::move(*facts[i]));
    }
    return windows;
}

} // namespace

std::vector<StackedWindow> stackedWindows(WindowServerConnection::Access& x) {
    // Returns a copy, so a caller may erase or reorder entries without touching the stack that is
    // held.
    if (const auto* held = x.heldStack())
        return *held;
    auto windows = readStackedWindows(x);
    // Lets later calls on the same access reuse this stack instead of asking X again.
    x.keepStack(windows);
    return windows;
}

std::optional<StackedWindow> windowFacts(WindowServerConnection::Access& x, Window window) {
    auto topLevel = topLevelWindow(x.display(), window);
    if (!topLevel)
        return std::nullopt;
    const HeldWindow held{window, *topLevel};
    auto facts = std::move(factsWithin(x, {&held, 1}).front());
    if (facts) {
        auto clients = itemsProperty(x.display(), x.root(), x.atom(x_atom::clientList));
        // There is no stack walk here to tell managed windows apart, so membership in the client
        // list decides. It looks for the window itself: the frame around a client does not count
        // as managed.
        facts->managed = clients && std::find(clients->begin(), clients->end(),
                                              static_cast<std::uint32_t>(window)) != clients->end();
    }
    return facts;
}

void addOwnerNames(std::vector<StackedWindow>& windows,
                   const AccessibleApplications& applications) {
    std::map<pid_t, std::string> accessibleNames;
    if (applications) {
        // The registry is asked once for all windows. When it lists a pid twice, the first name
        // stays.
        for (auto& application : applications())
            accessibleNames.emplace(application.pid, std::move(application.name));
    }
    for (auto& window : windows) {
        const pid_t owner = window.owner();
        // A window whose owner the registry does not know keeps the accessible name it came with,
        // while the process name is overwritten in every case.
        if (auto it = accessibleNames.find(owner); it != accessibleNames.end())
            window.facts.accessibleName = it->second;
        window.facts.processName = processName(owner).value_or("");
    }
}

std::optional<Window> activeWindow(WindowServerConnection::Access& x) {
    auto active = itemsProperty(x.display(), x.root(), x.atom(x_atom::activeWindow));
    // A value of 0 means that no window is active, the same answer as a missing property.
    if (!active || active->empty() || active->front() == 0)
        return std::nullopt;
    return Window{active->front()};
}

} // namespace orvik::linux_desktop
