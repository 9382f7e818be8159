#pragma once

#include "desktop/hostile_peer/tree_shapes.hpp"

#include <optional>
#include <string>

namespace orvik::hostile_peer {

inline constexpr const char* rootPath = "/org/a11y/atspi/accessible/root";
// What toolkits answer for "no object".
inline constexpr const char* nullPath = "/org/a11y/atspi/null";
// The registry's desktop, the parent of every application's root.
inline constexpr const char* registryName = "org.a11y.atspi.Registry";

// The object path of an object of the tree, and the object at a path.
std::string pathOf(NodeId node);
std::optional<NodeId> nodeAt(const char* path);

} // namespace orvik::hostile_peer
