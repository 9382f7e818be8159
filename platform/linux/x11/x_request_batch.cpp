/*
 * Reads properties, places and top-level windows for many windows at once through the XCB side of
 * an Xlib display. The functions send a whole round of requests before waiting for the first
 * reply, so the round trips do not add up per window. Results keep the order of the input with one
 * entry each, empty where there is no answer, so callers can match them by index. textOf and
 * itemsOf then decode a raw property according to its format.
 */
#include "linux/x11/x_request_batch.hpp"

#include <X11/Xlib-xcb.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace orvik::linux_desktop {

namespace {

// The reply to one request, or null for an error (a window gone); the error
// itself carries no news.
template <typename Reply, typename Cookie, typename Take>
std::unique_ptr<Reply, decltype(&std::free)> replyTo(xcb_connection_t* connection, Cookie cookie,
                                                     Take take) {
    // XCB allocates replies and errors with malloc, so both are released with free, which also
    // accepts the null left when there was no error.
    xcb_generic_error_t* error = nullptr;
    Reply* reply = take(connection, cookie, &error);
    std::free(error);
    return {reply, &std::free};
}

} // namespace

std::optional<std::string> textOf(const std::optional<RawProperty>& property) {
    if (!property || property->format != 8)
        return std::nullopt;
    return property->bytes;
}

std::optional<std::vector<std::uint32_t>> itemsOf(const std::optional<RawProperty>& property) {
    if (!property || property->format != 32)
        return std::nullopt;
    // XCB packs 32-bit items into 4 bytes each, unlike Xlib's longs, so 16 bytes give 4 items.
    // Copying with memcpy avoids reading the string's bytes through a pointer of another type.
    std::vector<std::uint32_t> items(property->bytes.size() / sizeof(std::uint32_t));
    if (!items.empty())
        std::memcpy(items.data(), property->bytes.data(), items.size() * sizeof(std::uint32_t));
    return items;
}

std::vector<std::optional<RawProperty>> readProperties(Display* display,
                                                       std::span<const PropertyRequest> requests) {
    xcb_connection_t* connection = XGetXCBConnection(display);
    std::vector<xcb_get_property_cookie_t> asked;
    asked.reserve(requests.size());
    // The whole value in one request: as many 32-bit units as there are.
    for (const auto& request : requests)
        asked.push_back(xcb_get_property(connection, 0, static_cast<xcb_window_t>(request.window),
                                         static_cast<xcb_atom_t>(request.property),
                                         XCB_GET_PROPERTY_TYPE_ANY, 0,
                                         std::numeric_limits<std::uint32_t>::max()));
    std::vector<std::optional<RawProperty>> values;
    values.reserve(requests.size());
    for (const auto& cookie : asked) {
        const auto reply =
            replyTo<xcb_get_property_reply_t>(connection, cookie, xcb_get_property_reply);
        // A missing property is not an error: the server replies with type None. A property that
        // exists but is empty passes this test and yields empty bytes.
        if (!reply || reply->type == XCB_NONE) {
            values.emplace_back();
            continue;
        }
        const auto* data = static_cast<const char*>(xcb_get_property_value(reply.get()));
        const auto length = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
        // The bytes are copied because the reply is freed at the end of this turn of the loop.
        values.push_back(RawProperty{reply->format, length > 0 ? std::string(data, length) : ""});
    }
    return values;
}

std::vector<std::optional<WindowPlace>> readPlaces(Display* display,
                                                   std::span<const Window> windows) {
    xcb_connection_t* connection = XGetXCBConnection(display);
    const xcb_window_t root = static_cast<xcb_window_t>(DefaultRootWindow(display));
    struct Asked {
        xcb_get_window_attributes_cookie_t attributes;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
    };
    std::vector<Asked> asked;
    asked.reserve(windows.size());
    for (const Window window : windows) {
        const auto id = static_cast<xcb_window_t>(window);
        // Geometry gives a position relative to the parent, which may be a frame, so the window's
        // own (0, 0) is translated to the root instead. With no borders, a client at (5, 30)
        // inside a frame at (100, 200) lies at (105, 230).
        asked.push_back({xcb_get_window_attributes(connection, id),
                         xcb_get_geometry(connection, id),
                         xcb_translate_coordinates(connection, id, root, 0, 0)});
    }
    std::vector<std::optional<WindowPlace>> places;
    places.reserve(windows.size());
    for (const auto& cookies : asked) {
        // All three replies are fetched before any is tested, since XCB would keep an unclaimed
        // one in its queue.
        const auto attributes = replyTo<xcb_get_window_attributes_reply_t>(
            connection, cookies.attributes, xcb_get_window_attributes_reply);
        const auto geometry =
            replyTo<xcb_get_geometry_reply_t>(connection, cookies.geometry, xcb_get_geometry_reply);
        const auto origin = replyTo<xcb_translate_coordinates_reply_t>(
            connection, cookies.origin, xcb_translate_coordinates_reply);
        // The window can vanish between its three requests, so a partial answer counts as gone.
        if (!attributes || !geometry || !origin || !origin->same_screen) {
            places.emplace_back();
            continue;
        }
        places.push_back(WindowPlace{attributes->map_state == XCB_MAP_STATE_VIEWABLE,
                                     attributes->override_redirect != 0, origin->dst_x,
                                     origin->dst_y, geometry->width, geometry->height});
    }
    return places;
}

// Climbs from each window towards the root, one level per round, so the number of round trips
// follows the deepest window and not how many there are. For client 30 in frame 20 under root 1,
// the first round finds parent 20 and goes on; the second finds that 20's parent is the root and
// answers 20.
std::vector<std::optional<Window>> topLevelWindows(Display* display,
                                                   std::span<const Window> windows) {
    xcb_connection_t* connection = XGetXCBConnection(display);
    std::vector<std::optional<Window>> found(windows.size());
    // Each window still climbing, and where it has got to.
    std::vector<std::pair<std::size_t, Window>> climbing;
    for (std::size_t i = 0; i < windows.size(); ++i)
        climbing.emplace_back(i, windows[i]);
    while (!climbing.empty()) {
        std::vector<xcb_query_tree_cookie_t> asked;
        asked.reserve(climbing.size());
        for (const auto& [index, current] : climbing)
            asked.push_back(xcb_query_tree(connection, static_cast<xcb_window_t>(current)));
        std::vector<std::pair<std::size_t, Window>> next;
        for (std::size_t i = 0; i < asked.size(); ++i) {
            const auto tree =
                replyTo<xcb_query_tree_reply_t>(connection, asked[i], xcb_query_tree_reply);
            // Replies line up with climbing, while index points into the caller's list; the two
            // drift apart once some windows have finished.
            const auto [index, current] = climbing[i];
            // Gone, or the root itself: no top-level window holds it.
            if (!tree || current == tree->root)
                continue;
            // A direct child of the root stands for itself, so it is settled in the first round.
            if (tree->parent == tree->root)
                found[index] = current;
            else
                next.emplace_back(index, tree->parent);
        }
        climbing = std::move(next);
    }
    return found;
}

} // namespace orvik::linux_desktop
