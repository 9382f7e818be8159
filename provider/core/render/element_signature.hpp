#pragma once

#include "core/render/snapshot_render_node.hpp"

#include <string>

namespace orvik::core {

// What an outline element is, as opposed to the state it is in: role, role
// description, title, label, link text, URL (absent ones as empty texts) and
// the meaningful actions joined by ",", the seven parts joined by U+001F.
// Values, placeholders, traits, summaries and frames are left out, so typing
// into a field or toggling a checkbox keeps its signature.
std::string elementSignature(const SnapshotRenderNode& node);

} // namespace orvik::core
