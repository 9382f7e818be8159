#pragma once

#include "app/windows/window_capture.hpp"
#include "core/windows/window_candidate.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik::app {

// The targeted window among ranked candidates (by id, by layer-0 index, else
// the best with the title hint first).
std::optional<WindowCapture>
resolveWindowCapture(const std::vector<core::WindowCandidate>& candidates,
                     const std::optional<std::string>& titleHint,
                     std::optional<std::uint32_t> windowId,
                     std::optional<std::int64_t> windowIndex);

} // namespace orvik::app
