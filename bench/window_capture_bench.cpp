// Capturing one 1024 × 768 window on a private X server: the window server's
// image (shared memory, converted to RGBA), the same through the capture
// framework scaled to half size, and as the baseline a plain image request of
// the same window without conversion.

#include "linux/x11/linux_screen_capture.hpp"
#include "linux/x11/linux_window_server.hpp"
#include "linux/x11/window_server_connection.hpp"
#include "support/xvfb_server.hpp"

#include <benchmark/benchmark.h>

#include <X11/Xutil.h>
#include <future>
#include <memory>

namespace {

using namespace orvik;
using namespace orvik::linux_desktop;

constexpr int windowWidth = 1024;
constexpr int windowHeight = 768;

// One server and one drawn window for all benchmarks of the run.
struct CaptureDesktop {
    CaptureDesktop() {
        XInitThreads();
        connection = WindowServerConnection::open(server.display());
        client = openDisplay(server.display());
        Display* display = client.get();
        window = XCreateSimpleWindow(display, DefaultRootWindow(display), 10, 10, windowWidth,
                                     windowHeight, 0, 0, 0x336699);
        XMapWindow(display, window);
        // Stripes, so that the pixels are not one colour.
        GC gc = XCreateGC(display, window, 0, nullptr);
        for (int x = 0; x < windowWidth; x += 16) {
            XSetForeground(display, gc, static_cast<unsigned long>(x * 2654435761u) & 0xffffff);
            XFillRectangle(display, window, gc, x, 0, 8, windowHeight);
        }
        XFreeGC(display, gc);
        XSync(display, False);
        windowServer = std::make_unique<LinuxWindowServer>(*connection);
    }

    testing::XvfbServer server;
    std::unique_ptr<WindowServerConnection> connection;
    DisplayPtr client;
    Window window = None;
    std::unique_ptr<LinuxWindowServer> windowServer;
};

CaptureDesktop& desktop() {
    static CaptureDesktop instance;
    return instance;
}

void BM_PlainImageRequestBaseline(benchmark::State& state) {
    auto& d = desktop();
    for (auto _ : state) {
        XImage* image = XGetImage(d.client.get(), d.window, 0, 0, windowWidth, windowHeight,
                                  AllPlanes, ZPixmap);
        if (!image)
            return state.SkipWithError("XGetImage failed");
        benchmark::DoNotOptimize(image->data);
        XDestroyImage(image);
    }
}
BENCHMARK(BM_PlainImageRequestBaseline)->Unit(benchmark::kMillisecond);

void BM_WindowImage(benchmark::State& state) {
    auto& d = desktop();
    for (auto _ : state) {
        auto image = d.windowServer->windowImage(static_cast<std::uint32_t>(d.window));
        if (!image || image->width != windowWidth)
            return state.SkipWithError("no window image");
        benchmark::DoNotOptimize(image->rgba.data());
    }
}
BENCHMARK(BM_WindowImage)->Unit(benchmark::kMillisecond);

void BM_CaptureImageAtHalfSize(benchmark::State& state) {
    auto& d = desktop();
    LinuxScreenCapture capture(*d.windowServer);
    platform::StreamConfiguration configuration;
    configuration.width = windowWidth / 2;
    configuration.height = windowHeight / 2;
    configuration.scalesToFit = true;
    configuration.preservesAspectRatio = true;
    for (auto _ : state) {
        std::promise<platform::ImageRef> done;
        capture.captureImage({{static_cast<std::uint32_t>(d.window), {}}}, configuration,
                             [&](platform::ImageRef image, auto) { done.set_value(image); });
        auto image = done.get_future().get();
        if (!image || image->width != windowWidth / 2)
            return state.SkipWithError("no capture");
    }
}
BENCHMARK(BM_CaptureImageAtHalfSize)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
