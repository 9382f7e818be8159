// boundedPngData against a plain libpng encode at its default settings, on a
// screenshot-like image and on noise (which forces the shrinking passes).
#include "app/capture/bounded_png.hpp"
#include "bench_images.hpp"

#include <benchmark/benchmark.h>
#include <csetjmp>
#include <png.h>
#include <vector>

namespace orvik::bench {
namespace {

const platform::Image& screenshot() {
    static const auto image = screenshotLikeImage(2880, 1800);
    return image;
}

const platform::Image& noise() {
    static const auto image = noiseImage(2560, 1600);
    return image;
}

void append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void flush(png_structp) {}

// The baseline: the image's RGBA rows through libpng with nothing but the
// header set (the images are opaque, so straight and premultiplied agree).
std::size_t encodeWithLibpngDefaults(const platform::Image& image) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(png, &out, append, flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, &image.rgba[static_cast<std::size_t>(y) * image.width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out.size();
}

void boundedPng(benchmark::State& state, const platform::Image& (*image)()) {
    std::optional<app::BoundedPNG> result;
    for (auto _ : state) {
        result = app::boundedPngData(image());
        benchmark::DoNotOptimize(result);
    }
    state.counters["bytes"] = static_cast<double>(result ? result->data.size() : 0);
    state.counters["width"] = result ? result->width : 0;
    state.counters["height"] = result ? result->height : 0;
}

void libpngDefaults(benchmark::State& state, const platform::Image& (*image)()) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = encodeWithLibpngDefaults(image());
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK_CAPTURE(boundedPng, screenshot_2880x1800, screenshot)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(libpngDefaults, screenshot_2880x1800, screenshot)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(boundedPng, noise_2560x1600, noise)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(libpngDefaults, noise_2560x1600, noise)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvik::bench

BENCHMARK_MAIN();
