#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik::core {

// Who and what an outline describes.
struct OutlineHeader {
    std::optional<std::string> bundleId;
    std::string appName;
    std::int64_t pid = 0;
    std::string windowTitle;
};

// The outline text the agent reads: "App=<bundle id, or the name with
// underscores for spaces> (pid <pid>)", `Window: "<title>", App: <name>.`, an
// empty line, the outline lines, an empty line, and the focus sentence,
// joined by line feeds (none at the end).
std::string outlineDocument(const OutlineHeader& header, const std::vector<std::string>& lines,
                            const std::optional<std::string>& focusedSummary);

} // namespace orvik::core
