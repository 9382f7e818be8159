#pragma once

#include <memory>
#include <xkbcommon/xkbcommon.h>

namespace orvik::keyboard {

// Owning handles of xkbcommon objects, released with their library's unref call.
struct XkbContextUnref {
    void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct XkbStateUnref {
    void operator()(xkb_state* state) const { xkb_state_unref(state); }
};

using XkbContextPtr = std::unique_ptr<xkb_context, XkbContextUnref>;
using XkbStatePtr = std::unique_ptr<xkb_state, XkbStateUnref>;
// Keymaps are shared: every input source and key layout read from one keeps it alive.
using XkbKeymapPtr = std::shared_ptr<xkb_keymap>;

// Takes ownership of a keymap that xkbcommon created; null stays null.
XkbKeymapPtr adoptKeymap(xkb_keymap* keymap);

// A context that keeps xkbcommon's own log messages off standard error, whose
// silence callers rely on.
XkbContextPtr makeQuietContext();

} // namespace orvik::keyboard
