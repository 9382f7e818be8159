#include "xkb/system_input_sources.hpp"

#include "xkb/keymap_input_sources.hpp"
#include "xkb/x11_input_sources.hpp"

namespace orvik::keyboard {

std::unique_ptr<TextInputSources> makeSystemInputSources() {
    if (auto x11 = X11InputSources::connect()) {
        return x11;
    }
    const xkb_rule_names defaults{};
    return std::make_unique<KeymapInputSources>(KeymapInputSources::fromNames(defaults));
}

} // namespace orvik::keyboard
