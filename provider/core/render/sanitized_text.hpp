#pragma once

#include "core/render/snapshot_render_heuristics.hpp"

#include <optional>
#include <string>

namespace orvik::core {

// The sanitized text, when the text is present and still non-empty once sanitized: the outline
// rules test emptiness only after sanitizing.
inline std::optional<std::string> nonEmptySanitized(const std::optional<std::string>& text) {
    if (!text) {
        return std::nullopt;
    }
    std::string sanitized = SnapshotRenderHeuristics::sanitize(*text);
    if (sanitized.empty()) {
        return std::nullopt;
    }
    return sanitized;
}

} // namespace orvik::core
