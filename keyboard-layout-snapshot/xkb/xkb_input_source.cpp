#include "xkb/xkb_input_source.hpp"

#include "xkb/xkb_key_layout.hpp"

#include "layer/fixed_input_source.hpp"

#include <utility>

namespace orvik::keyboard {

namespace {

std::optional<std::string> layoutIdentifier(xkb_keymap* keymap, xkb_layout_index_t layout) {
    const char* name = xkb_keymap_layout_get_name(keymap, layout);
    if (!name || *name == '\0') {
        return std::nullopt;
    }
    return std::string("xkb:") + name;
}

} // namespace

std::shared_ptr<const InputSource> makeXkbInputSource(XkbKeymapPtr keymap,
                                                      xkb_layout_index_t layout) {
    auto identifier = layoutIdentifier(keymap.get(), layout);
    return std::make_shared<FixedInputSource>(
        std::move(identifier), std::make_shared<XkbKeyLayout>(std::move(keymap), layout));
}

} // namespace orvik::keyboard
