#include "xkb/x11_input_sources.hpp"

#include "xkb/xkb_input_source.hpp"
#include "xkb/xkb_key_layout.hpp"

#include <utility>
#include <xkbcommon/xkbcommon-x11.h>

namespace orvik::keyboard {

std::unique_ptr<X11InputSources> X11InputSources::connect(const char* displayName) {
    xcb_connection_t* connection = xcb_connect(displayName, nullptr);
    // xcb_connect always returns a connection object, in an error state when it failed.
    if (xcb_connection_has_error(connection) != 0) {
        xcb_disconnect(connection);
        return nullptr;
    }
    const int extensionReady = xkb_x11_setup_xkb_extension(
        connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
        XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr);
    const std::int32_t device =
        extensionReady ? xkb_x11_get_core_keyboard_device_id(connection) : -1;
    XkbContextPtr context = makeQuietContext();
    if (device < 0 || !context) {
        xcb_disconnect(connection);
        return nullptr;
    }
    return std::unique_ptr<X11InputSources>(
        new X11InputSources(std::move(context), connection, device));
}

X11InputSources::X11InputSources(XkbContextPtr context, xcb_connection_t* connection,
                                 std::int32_t device)
    : context_(std::move(context)), connection_(connection), device_(device) {}

X11InputSources::~X11InputSources() {
    xcb_disconnect(connection_);
}

std::shared_ptr<const InputSource> X11InputSources::currentSource() {
    XkbKeymapPtr keymap = adoptKeymap(xkb_x11_keymap_new_from_device(
        context_.get(), connection_, device_, XKB_KEYMAP_COMPILE_NO_FLAGS));
    if (!keymap) {
        return nullptr;
    }
    const XkbStatePtr state(xkb_x11_state_new_from_device(keymap.get(), connection_, device_));
    if (!state) {
        return nullptr;
    }
    const xkb_layout_index_t layout =
        xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE);
    return makeXkbInputSource(std::move(keymap), layout);
}

std::shared_ptr<const InputSource> X11InputSources::currentKeyboardInputSource() {
    return currentSource();
}

std::shared_ptr<const InputSource> X11InputSources::currentKeyboardLayoutInputSource() {
    return currentSource();
}

KeyboardType X11InputSources::keyboardType() {
    return xkbKeyboardType;
}

} // namespace orvik::keyboard
