#include "xkb/xkb_handles.hpp"

#include <cstdarg>

namespace orvik::keyboard {

namespace {
void discardLogMessage(xkb_context*, xkb_log_level, const char*, va_list) {}
} // namespace

XkbKeymapPtr adoptKeymap(xkb_keymap* keymap) {
    if (!keymap) {
        return nullptr;
    }
    return XkbKeymapPtr(keymap, xkb_keymap_unref);
}

XkbContextPtr makeQuietContext() {
    XkbContextPtr context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    if (context) {
        xkb_context_set_log_fn(context.get(), discardLogMessage);
    }
    return context;
}

} // namespace orvik::keyboard
