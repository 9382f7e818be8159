#pragma once

#include "layer/text_input_sources.hpp"
#include "snapshot/keyboard_layout_snapshot.hpp"

#include <optional>

namespace orvik::keyboard {

// Reads the current input source, layout source and the characters of every key of
// `domKeyCodes`, then reads both sources again. Gives the snapshot of the first
// reading when both identifiers are unchanged, and nothing when the user switched
// input source or layout while the keys were read.
std::optional<KeyboardLayoutSnapshot> readStableSnapshot(TextInputSources& sources);

} // namespace orvik::keyboard
