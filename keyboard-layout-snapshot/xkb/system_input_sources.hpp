#pragma once

#include "layer/text_input_sources.hpp"

#include <memory>

namespace orvik::keyboard {

// The input sources of this machine: the running X server's keyboard when a
// display is reachable, else the default keymap that xkbcommon compiles from its
// XKB_DEFAULT_* environment variables and built-in defaults.
std::unique_ptr<TextInputSources> makeSystemInputSources();

} // namespace orvik::keyboard
