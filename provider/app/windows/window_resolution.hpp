#pragma once

#include "app/windows/window_capture.hpp"
#include "core/windows/window_candidate.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik::app {

// The targeted window among ranked candidates (by id, by layer-0 index, else
// the best with the title hint first); with `capture`, its image is captured
// too, a failed capture leaving image and engine absent.
std::optional<WindowCapture> resolveWindowCapture(
    const platform::Platform& platform, const std::vector<core::WindowCandidate>& candidates,
    const std::optional<std::string>& titleHint, std::optional<std::uint32_t> windowId,
    std::optional<std::int64_t> windowIndex, bool capture);

} // namespace orvik::app
