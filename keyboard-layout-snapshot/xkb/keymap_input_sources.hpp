#pragma once

#include "layer/text_input_sources.hpp"
#include "xkb/xkb_handles.hpp"

namespace orvik::keyboard {

// Input sources over one compiled keymap that never changes: its first layout is
// both the current input source and the current layout source.
class KeymapInputSources final : public TextInputSources {
  public:
    // Compiles the keymap from rules, model, layout, variant and options; a null or
    // empty field takes xkbcommon's default (its XKB_DEFAULT_* environment variables,
    // else its built-in defaults). When the keymap cannot be compiled there is no
    // current source.
    static KeymapInputSources fromNames(const xkb_rule_names& names);

    explicit KeymapInputSources(XkbKeymapPtr keymap);

    std::shared_ptr<const InputSource> currentKeyboardInputSource() override;
    std::shared_ptr<const InputSource> currentKeyboardLayoutInputSource() override;
    KeyboardType keyboardType() override;

  private:
    std::shared_ptr<const InputSource> source_;
};

} // namespace orvik::keyboard
