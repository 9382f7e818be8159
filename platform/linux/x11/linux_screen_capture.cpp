#include "linux/x11/linux_screen_capture.hpp"

#include "imaging/scaled_image.hpp"

namespace orvik::linux_desktop {

namespace {

std::optional<Rect> boundsOf(const platform::Dictionary& entry) {
    const auto* bounds = platform::find(entry, platform::window_key::bounds);
    const auto* dictionary = bounds ? bounds->dictionary() : nullptr;
    if (!dictionary)
        return std::nullopt;
    auto number = [&](const char* key) {
        const auto* value = platform::find(*dictionary, key);
        const auto* real = value ? value->get<double>() : nullptr;
        return real ? *real : 0.0;
    };
    return Rect{number(platform::bounds_key::x), number(platform::bounds_key::y),
                number(platform::bounds_key::width), number(platform::bounds_key::height)};
}

} // namespace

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
        for (const auto& entry : *list) {
            const auto* number = platform::find(entry, platform::window_key::number);
            const auto* id = number ? number->get<std::int64_t>() : nullptr;
            if (id)
                windows.push_back(
                    {static_cast<std::uint32_t>(*id), boundsOf(entry).value_or(Rect{})});
        }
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
