#include "linux/x11/linux_screen_capture.hpp"

#include "imaging/scaled_image.hpp"

namespace orvik::linux_desktop {

LinuxScreenCapture::LinuxScreenCapture(LinuxWindowServer& windowServer)
    : windowServer_(windowServer) {}

void LinuxScreenCapture::getShareableContent(ContentCompletion completion) {
    worker_.post([this, completion = std::move(completion)] {
        completion(windowServer_.shareableWindows(), std::nullopt);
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
