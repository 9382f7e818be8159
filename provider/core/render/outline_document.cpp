#include "core/render/outline_document.hpp"

#include "core/render/snapshot_render_heuristics.hpp"

#include <algorithm>

namespace orvik::core {

std::string outlineDocument(const OutlineHeader& header, const std::vector<std::string>& lines,
                            const std::optional<std::string>& focusedSummary) {
    std::string app = SnapshotRenderHeuristics::sanitize(header.bundleId.value_or(header.appName));
    if (!header.bundleId) {
        std::replace(app.begin(), app.end(), ' ', '_');
    }
    std::string text = "App=" + app + " (pid " + std::to_string(header.pid) + ")\n";
    text += "Window: \"" + SnapshotRenderHeuristics::sanitize(header.windowTitle) +
            "\", App: " + SnapshotRenderHeuristics::sanitize(header.appName) + ".\n\n";
    for (const auto& line : lines)
        text += line + "\n";
    text += "\n";
    text += focusedSummary ? "The focused UI element is " + *focusedSummary + "."
                           : std::string("No UI element is currently focused.");
    return text;
}

} // namespace orvik::core
