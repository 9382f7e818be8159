/*
 * Opens X displays and wraps the requests that other X code makes about atoms, properties, the
 * window tree and the window manager. Requests about a vanished window come back as empty values,
 * which relies on the error handler that openDisplay installs. Reads of one property or one
 * top-level window are batches of one, passed to readProperties and topLevelWindows.
 */
#include "linux/x11/x_display.hpp"

#include "linux/x11/x_request_batch.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <mutex>

namespace orvik::linux_desktop {
namespace {

// Errors arrive asynchronously for requests on windows that have gone; each
// call below checks what it received instead, so the errors carry no news.
int ignoreError(Display*, XErrorEvent*) {
    return 0;
}

} // namespace

DisplayPtr openDisplay(const std::string& name) {
    // Xlib keeps one error handler for the whole process, not one per display, so a single
    // installation covers later displays too. It is in place before the first display opens.
    static std::once_flag handlerInstalled;
    std::call_once(handlerInstalled, [] { XSetErrorHandler(ignoreError); });
    return DisplayPtr(XOpenDisplay(name.empty() ? nullptr : name.c_str()));
}

Atom internAtom(Display* display, const char* name) {
    // False makes the server create the atom when the name is new, rather than answer None.
    return XInternAtom(display, name, False);
}

std::string atomName(Display* display, Atom atom) {
    std::unique_ptr<char, int (*)(void*)> name(XGetAtomName(display, atom), XFree);
    return name ? std::string(name.get()) : std::string();
}

std::optional<std::string> textProperty(Display* display, Window window, Atom property) {
    const PropertyRequest request{window, property};
    // Taking the front is valid because readProperties returns one entry for each request, even
    // for a missing property.
    return textOf(readProperties(display, {&request, 1}).front());
}

std::optional<std::vector<std::uint32_t>> itemsProperty(Display* display, Window window,
                                                        Atom property) {
    const PropertyRequest request{window, property};
    return itemsOf(readProperties(display, {&request, 1}).front());
}

namespace {

struct TreeAnswer {
    Window root = None;
    Window parent = None;
    std::vector<Window> children;
};

std::optional<TreeAnswer> queryTree(Display* display, Window window) {
    TreeAnswer answer;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &answer.root, &answer.parent, &children, &count))
        return std::nullopt;
    // The list belongs to Xlib, so it is copied before being freed. A window without children
    // gives a null list and a count of 0, which assigns an empty vector.
    answer.children.assign(children, children + count);
    if (children)
        XFree(children);
    return answer;
}

} // namespace

std::vector<Window> childWindows(Display* display, Window window) {
    auto tree = queryTree(display, window);
    return tree ? std::move(tree->children) : std::vector<Window>{};
}

// Through the connection's XCB side, which sends every request before waiting
// for the first answer; Xlib's call would wait twice per window.
std::vector<std::optional<WindowKind>> windowKinds(Display* display,
                                                   const std::vector<Window>& windows) {
    xcb_connection_t* connection = XGetXCBConnection(display);
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    asked.reserve(windows.size());
    for (const Window window : windows)
        asked.push_back(xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window)));
    std::vector<std::optional<WindowKind>> kinds;
    kinds.reserve(windows.size());
    // Replies are collected in the order of asking, so entry i describes windows[i].
    for (const auto& cookie : asked) {
        xcb_generic_error_t* error = nullptr;
        xcb_get_window_attributes_reply_t* reply =
            xcb_get_window_attributes_reply(connection, cookie, &error);
        std::free(error);
        if (!reply) {
            // A vanished window still takes up its place; skipping it would shift the entries
            // after it.
            kinds.emplace_back();
            continue;
        }
        kinds.push_back(WindowKind{reply->_class == XCB_WINDOW_CLASS_INPUT_ONLY,
                                   reply->map_state == XCB_MAP_STATE_VIEWABLE,
                                   reply->override_redirect != 0});
        std::free(reply);
    }
    return kinds;
}

std::optional<Window> topLevelWindow(Display* display, Window window) {
    return topLevelWindows(display, {&window, 1}).front();
}

bool sendToWindowManager(Display* display, Window window, Atom messageType,
                         const std::array<long, 5>& data) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    // The event is delivered to the root, but this field names the window the request is about.
    event.xclient.window = window;
    event.xclient.message_type = messageType;
    // Format 32 means five items held in C longs, even where a long has 64 bits; only 32 bits of
    // each are sent.
    event.xclient.format = 32;
    for (std::size_t i = 0; i < data.size(); ++i)
        event.xclient.data.l[i] = data[i];
    const Status sent = XSendEvent(display, DefaultRootWindow(display), False,
                                   SubstructureRedirectMask | SubstructureNotifyMask, &event);
    // No reply is awaited, so without the flush the event could stay in Xlib's output buffer.
    XFlush(display);
    return sent != 0;
}

} // namespace orvik::linux_desktop
