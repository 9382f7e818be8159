#pragma once

#include "layer/text_input_sources.hpp"
#include "xkb/xkb_handles.hpp"

namespace orvik::keyboard {

// The input source of one layout of an xkbcommon keymap. Its identifier is "xkb:"
// followed by the name the keymap gives the layout, which names the layout and its
// variant, such as "xkb:English (US)" or "xkb:German (no dead keys)"; absent when
// the keymap gives the layout no name.
std::shared_ptr<const InputSource> makeXkbInputSource(XkbKeymapPtr keymap,
                                                      xkb_layout_index_t layout);

} // namespace orvik::keyboard
