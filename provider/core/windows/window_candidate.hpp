#pragma once

#include "common/geometry.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik::core {

// One window of an application as the window server lists it.
struct WindowCandidate {
    std::uint32_t windowId = 0;
    // 0 is the normal application-window layer.
    std::int64_t layer = 0;
    Rect bounds;
    std::optional<std::string> title;
    double alpha = 1.0;
    bool isOnScreen = true;
    // Never 0 in a candidate: windows that are not shared are dropped.
    std::optional<std::int64_t> sharingState;
    bool operator==(const WindowCandidate&) const = default;
};

// The score every window ordering uses, highest first: the truncated area,
// plus 1,000,000,000 on layer 0, 10,000,000 for a non-empty title, 1,000,000
// when on screen and 100,000 when alpha is at least 0.99. The weights make a
// title outweigh any realistic difference in area and layer 0 outweigh all.
std::int64_t rankingScore(const WindowCandidate& candidate);

// Sorts stably by ranking score, highest first; ties keep their order.
void rankCandidates(std::vector<WindowCandidate>& candidates);

// The layer-0 candidates in their order; a position in this list is the
// window index that requests use.
std::vector<WindowCandidate> normalLayerWindows(const std::vector<WindowCandidate>& candidates);

// The window a request targets among ranked candidates: with a window id, the
// first candidate carrying it; otherwise, with a window index, that position
// among the layer-0 candidates (0 <= index < count); otherwise the best
// candidate of any layer, a title equal to the hint coming before a higher
// score. No result when nothing qualifies.
std::optional<WindowCandidate> selectTargetWindow(const std::vector<WindowCandidate>& candidates,
                                                  const std::optional<std::string>& titleHint,
                                                  std::optional<std::uint32_t> windowId,
                                                  std::optional<std::int64_t> windowIndex);

} // namespace orvik::core
