#include "xkb/keymap_input_sources.hpp"

#include "xkb/xkb_input_source.hpp"
#include "xkb/xkb_key_layout.hpp"

#include <utility>

namespace orvik::keyboard {

namespace {
constexpr xkb_layout_index_t firstLayout = 0;
}

KeymapInputSources KeymapInputSources::fromNames(const xkb_rule_names& names) {
    const XkbContextPtr context = makeQuietContext();
    if (!context) {
        return KeymapInputSources(nullptr);
    }
    return KeymapInputSources(
        adoptKeymap(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS)));
}

KeymapInputSources::KeymapInputSources(XkbKeymapPtr keymap)
    : source_(keymap ? makeXkbInputSource(std::move(keymap), firstLayout) : nullptr) {}

std::shared_ptr<const InputSource> KeymapInputSources::currentKeyboardInputSource() {
    return source_;
}

std::shared_ptr<const InputSource> KeymapInputSources::currentKeyboardLayoutInputSource() {
    return source_;
}

KeyboardType KeymapInputSources::keyboardType() {
    return xkbKeyboardType;
}

} // namespace orvik::keyboard
