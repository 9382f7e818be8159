#pragma once

#include "platform/value.hpp"
#include "platform/window_info.hpp"
#include "sim/scene_reader.hpp"

namespace orvik::sim {

// A well-formed window entry of a scene: "id", "pid" and "bounds" required,
// the other fields defaulting as docs/scene-format.md says. Its "image" is
// allowed and left to the caller.
platform::WindowInfo sceneWindow(const SceneNode& node);

// A raw window entry, keyed as window_entry_keys.hpp spells it, read the way
// the window server's loosely typed entries are read: a key that is missing
// or holds a value of another type is absent; integers (owner, number, layer,
// sharing state) read only when exactly representable in their type; bounds
// read only with four finite numbers and no negative side; an alpha of NaN or
// negative infinity reads as 0 (transparent), positive infinity as 1.
platform::WindowInfo rawWindow(const platform::Dictionary& entry);

} // namespace orvik::sim
