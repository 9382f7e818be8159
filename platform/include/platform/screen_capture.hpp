#pragma once

#include "platform/geometry.hpp"
#include "platform/image.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvik::platform {

// A window the screen-capture framework offers for capture.
struct ShareableWindow {
    std::uint32_t windowId = 0;
    Rect frame;
};

// Error codes of the screen-capture framework.
namespace capture_error {
inline constexpr long userDeclined = -3801;
inline constexpr long noCaptureSource = -3815;
} // namespace capture_error

struct CaptureError {
    long code = 0;
    std::string description;
};

// Captures one window on its own, independent of the desktop around it.
struct ContentFilter {
    ShareableWindow window;
};

// Output settings of a single-image capture, in pixels.
struct StreamConfiguration {
    long width = 0;
    long height = 0;
    bool scalesToFit = false;
    bool preservesAspectRatio = false;
    bool showsCursor = true;
    bool ignoreShadowsSingleWindow = false;
    bool ignoreGlobalClipSingleWindow = false;
};

// The asynchronous screen-capture framework. Each request completes at most
// once, on a thread of the framework's choosing, with a value, an error, or
// (a fault the caller must survive) neither; a request may also never complete.
class ScreenCaptureFramework {
  public:
    virtual ~ScreenCaptureFramework() = default;

    using ContentCompletion = std::function<void(std::optional<std::vector<ShareableWindow>>,
                                                 std::optional<CaptureError>)>;
    using ImageCompletion = std::function<void(ImageRef, std::optional<CaptureError>)>;

    virtual void getShareableContent(ContentCompletion completion) = 0;
    virtual void captureImage(const ContentFilter& filter, const StreamConfiguration& configuration,
                              ImageCompletion completion) = 0;
};

} // namespace orvik::platform
