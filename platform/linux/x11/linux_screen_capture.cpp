#include "linux/x11/linux_screen_capture.hpp"

#include "imaging/scaled_image.hpp"

namespace orvik::linux_desktop {

LinuxScreenCapture::LinuxScreenCapture(platform::WindowServer& windowServer)
    : windowServer_(windowServer) {}

void LinuxScreenCapture::getShareableContent(ContentCompletion completion) {
    worker_.post([this, completion = std::move(completion)] {
        auto list = windowServer_.onScreenWindowList();
        if (!list)
            return completion(std::nullopt,
                              platform::CaptureError{platform::capture_error::noCaptureSource,
                                                     "the window list is not available"});
        std::vector<platform::ShareableWindow> windows;
        for (const auto& window : *list)
            if (window.number)
                windows.push_back({*window.number, window.bounds.value_or(Rect{})});
        completion(std::move(windows), std::nullopt);
    });
}

void LinuxScreenCapture::captureImage(const platform::ContentFilter& filter,
                                      const platform::StreamConfiguration& configuration,
                                      ImageCompletion completion) {
    worker_.post([this, windowId = filter.window.windowId, configuration,
                  completion = std::move(completion)] {
        auto image =
            imaging::imageForConfiguration(windowServer_.windowImage(windowId), configuration);
        if (!image)
            return completion(
                nullptr, platform::CaptureError{platform::capture_error::noCaptureSource,
                                                "window " + std::to_string(windowId) +
                                                    " cannot be captured (gone or not on screen)"});
        completion(std::move(image), std::nullopt);
    });
}

} // namespace orvik::linux_desktop
