#pragma once

#include "app/capture/bounded_png.hpp"

#include <cstdint>
#include <string>

namespace orvik::app {

// The encoded screenshot a snapshot carries.
struct ScreenshotPayload {
    // The PNG bytes in Base64 without line breaks.
    std::string data;
    std::int64_t width = 0;
    std::int64_t height = 0;
    // PNG pixels per window point across.
    double scale = 1;
};

// The payload of a bounded PNG of a window `windowWidth` points wide; the
// divisor of the scale is at least 1.
ScreenshotPayload screenshotPayload(const BoundedPNG& png, double windowWidth);

// Whether a snapshot's screenshot was captured, skipped (not requested, or a
// cached copy without image data) or failed, with the reason shown to the agent.
struct ScreenshotStatus {
    enum class State { captured, skipped, failed };
    State state = State::skipped;
    std::string failureReason;

    static ScreenshotStatus captured() { return {State::captured, {}}; }
    static ScreenshotStatus skipped() { return {State::skipped, {}}; }
    static ScreenshotStatus failed(std::string reason) {
        return {State::failed, std::move(reason)};
    }
};

} // namespace orvik::app
