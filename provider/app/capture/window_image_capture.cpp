#include "app/capture/window_image_capture.hpp"

#include "app/capture/blocking_async.hpp"
#include "app/capture/screen_capture_framework.hpp"
#include "core/wire/provider_error.hpp"

#include <cstdlib>
#include <string_view>

namespace orvik::app {

namespace {

bool screenCaptureFrameworkSelected() {
    const char* value = std::getenv(screenCaptureFrameworkVariable);
    return value != nullptr && std::string_view(value) == "1";
}

} // namespace

std::optional<CapturedImage> captureWindowImage(const platform::Platform& platform,
                                                std::uint32_t windowId, const Rect& bounds) {
    if (screenCaptureFrameworkSelected()) {
        try {
            auto image = BlockingAsync::run<platform::ImageRef>(
                screenCaptureTimeout,
                core::ProviderError::coded(core::ErrorCode::actionTimeout,
                                           "screenshot capture timed out"),
                [platform, windowId, bounds](const auto& box) {
                    captureWithScreenCaptureFramework(platform, windowId, bounds, box);
                });
            if (image)
                return CapturedImage{std::move(image), std::string(screenCaptureFrameworkEngine)};
        } catch (...) {
            // Every failure of the framework, the timeout included, falls back
            // to the window server.
        }
    }
    if (auto image = platform.windowServer.windowImage(windowId))
        return CapturedImage{std::move(image), std::string(windowServerEngine)};
    return std::nullopt;
}

} // namespace orvik::app
