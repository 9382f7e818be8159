#include "app/capture/screen_capture_framework.hpp"

#include "core/windows/window_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace orvik::app {

namespace {

using ImageBox = std::shared_ptr<AsyncBox<platform::ImageRef>>;

void failWith(const ImageBox& box, const std::string& what) {
    box->fail(std::make_exception_ptr(std::runtime_error(what)));
}

double backingScale(platform::Screens& screens, const Rect& bounds) {
    for (const auto& screen : screens.screens())
        if (core::rectsIntersect(screen.frame, bounds))
            return screen.backingScaleFactor;
    if (auto main = screens.mainScreen())
        return main->backingScaleFactor;
    return 2;
}

long pixels(double points, double scale) {
    return std::max<long>(1, core::roundedHalfAwayFromZero(std::ceil(points * scale)));
}

platform::StreamConfiguration configurationFor(const Rect& bounds, double scale) {
    platform::StreamConfiguration configuration;
    configuration.width = pixels(bounds.width, scale);
    configuration.height = pixels(bounds.height, scale);
    configuration.scalesToFit = true;
    configuration.preservesAspectRatio = true;
    configuration.showsCursor = false;
    configuration.ignoreShadowsSingleWindow = true;
    configuration.ignoreGlobalClipSingleWindow = true;
    return configuration;
}

void captureShared(const platform::Platform& platform, const platform::ShareableWindow& window,
                   const Rect& bounds, const ImageBox& box) {
    const auto configuration = configurationFor(bounds, backingScale(platform.screens, bounds));
    platform.screenCapture.captureImage(
        platform::ContentFilter{window}, configuration,
        [box](platform::ImageRef image, std::optional<platform::CaptureError> error) {
            if (error)
                failWith(box, "screen capture failed: " + error->description);
            else if (!image)
                failWith(box, "screen capture completed without an image or an error");
            else
                box->succeed(std::move(image));
        });
}

} // namespace

void captureWithScreenCaptureFramework(const platform::Platform& platform, std::uint32_t windowId,
                                       const Rect& bounds, const ImageBox& box) {
    platform.screenCapture.getShareableContent(
        [platform, windowId, bounds,
         box](std::optional<std::vector<platform::ShareableWindow>> windows,
              std::optional<platform::CaptureError> error) {
            if (error)
                return failWith(box, "shareable content failed: " + error->description);
            if (!windows)
                return failWith(box, "shareable content completed without windows or an error");
            auto window = std::find_if(windows->begin(), windows->end(),
                                       [&](const auto& w) { return w.windowId == windowId; });
            if (window == windows->end())
                return box->succeed(nullptr);
            if (!box->isCancelled())
                captureShared(platform, *window, bounds, box);
        });
}

} // namespace orvik::app
