#pragma once

#include "core/windows/window_candidate.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace orvik::app {

// The window a snapshot targets, with its image when one was captured.
struct WindowCapture {
    std::uint32_t windowId = 0;
    std::int64_t layer = 0;
    core::Rect bounds;
    std::optional<std::string> title;
    platform::ImageRef image;
    // "cgWindowList" or "screenCaptureKit" when there is an image.
    std::optional<std::string> engine;

    // The application's on-screen windows from the window server, ranked
    // (highest score first, ties in the server's order). Windows whose entry
    // lacks an owner, number, layer or bounds of the right type, that are
    // smaller than 48 points on a side, nearly transparent (alpha at most
    // 0.01) or not shared (sharing state 0) are left out. An unavailable list
    // gives no candidates.
    static std::vector<core::WindowCandidate> candidates(platform::WindowServer& windowServer,
                                                         pid_t pid);

    // The targeted window among ranked candidates (by id, by layer-0 index,
    // else the best with the title hint first); with `capture`, its image is
    // captured too, a failed capture leaving image and engine absent.
    static std::optional<WindowCapture>
    resolve(const platform::Platform& platform,
            const std::vector<core::WindowCandidate>& candidates,
            const std::optional<std::string>& titleHint, std::optional<std::uint32_t> windowId,
            std::optional<std::int64_t> windowIndex, bool capture);
};

} // namespace orvik::app
