#pragma once

#include "linux/worker_thread.hpp"
#include "linux/x11/linux_window_server.hpp"
#include "platform/screen_capture.hpp"

namespace orvik::linux_desktop {

// The screen-capture framework over the window server: the shareable windows
// are the window list's numbered windows and their bounds, a capture is the window's image sized to
// the configuration. Every request completes exactly once, on the framework's own worker thread
// (ending the framework completes the requests still queued).
class LinuxScreenCapture final : public platform::ScreenCaptureFramework {
  public:
    explicit LinuxScreenCapture(LinuxWindowServer& windowServer);

    void getShareableContent(ContentCompletion completion) override;
    void captureImage(const platform::ContentFilter& filter,
                      const platform::StreamConfiguration& configuration,
                      ImageCompletion completion) override;

  private:
    LinuxWindowServer& windowServer_;
    // Last member: its thread ends before the rest goes.
    WorkerThread worker_;
};

} // namespace orvik::linux_desktop
