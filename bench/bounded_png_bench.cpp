// The provider's PNG encoder (app::PixmanPngEncoder: our writer, the Up
// filter, ISA-L's igzip at level 1) against the libpng encoder it replaced,
// in the same run: one encoding of each image, and boundedPngData, which
// shrinks noise until it fits. A plain libpng encode at its default settings
// is a third reference. Counters: the PNG's bytes and, on the provider's
// cases, the bytes over the baseline's.
//
// Real screenshots join the built-in images when named (PNG files):
//   ORVIK_BENCH_SCREENSHOTS=a.png:b.png bounded_png_bench
#include "app/capture/bounded_png.hpp"
#include "app/capture/pixman_png_encoder.hpp"
#include "bench_images.hpp"
#include "libpng_baseline_encoder.hpp"

#include <benchmark/benchmark.h>
#include <csetjmp>
#include <cstdlib>
#include <memory>
#include <png.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvik::bench {
namespace {

// Copies share one set of pixels through the pointer, so an image can be handed to several
// benchmarks without duplicating its rgba buffer.
struct NamedImage {
    std::string name;
    std::shared_ptr<const platform::Image> image;
};

// A PNG file as premultiplied RGBA.
NamedImage loadScreenshot(const std::string& path) {
    png_image file{};
    file.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&file, path.c_str()))
        throw std::runtime_error("cannot read " + path);
    // Must follow the header read, which fills in the file's own format, and precede
    // PNG_IMAGE_SIZE, which depends on it. libpng then converts any PNG to four 8-bit channels
    // with straight alpha.
    file.format = PNG_FORMAT_RGBA;
    auto image = std::make_shared<platform::Image>();
    image->width = static_cast<int>(file.width);
    image->height = static_cast<int>(file.height);
    image->rgba.resize(PNG_IMAGE_SIZE(file));
    // A row stride of 0 means tightly packed rows, the layout the buffer was sized for.
    if (!png_image_finish_read(&file, nullptr, image->rgba.data(), 0, nullptr))
        throw std::runtime_error("cannot decode " + path);
    // Adding 127 before dividing by 255 rounds to the nearest value: 201 at alpha 128 gives (25728
    // + 127) / 255 = 101, where plain division would give 100. Opaque pixels keep their values.
    // The inner loop stops before the alpha byte, so all three colours are scaled by the unchanged
    // alpha.
    for (std::size_t i = 0; i < image->rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            image->rgba[i + c] =
                static_cast<std::uint8_t>((image->rgba[i + c] * image->rgba[i + 3] + 127) / 255);
    const auto slash = path.find_last_of('/');
    return {slash == std::string::npos ? path : path.substr(slash + 1), std::move(image)};
}

// Splits the variable at colons. Unset or empty, it yields no images, and empty pieces, as in
// "a.png::b.png", are skipped. An unreadable file throws, and since main does not catch it, the
// run ends before any benchmark is registered.
std::vector<NamedImage> screenshotsNamedInEnvironment() {
    std::vector<NamedImage> images;
    const char* list = std::getenv("ORVIK_BENCH_SCREENSHOTS");
    std::istringstream paths(list ? list : "");
    for (std::string path; std::getline(paths, path, ':');)
        if (!path.empty())
            images.push_back(loadScreenshot(path));
    return images;
}

// libpng calls this repeatedly with successive pieces of the file; its io pointer is the vector
// given to png_set_write_fn.
void append(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Memory needs no flushing, but a null flush function would make libpng fall back to its own,
// which treats the io pointer as a FILE*.
void flush(png_structp) {}

// The image's RGBA rows through libpng with nothing but the header set (the
// images are opaque, so straight and premultiplied agree).
std::size_t encodeWithLibpngDefaults(const platform::Image& image) {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handler given, libpng reports a failure in the calls below by jumping back
    // here, and the encoding then counts as 0 bytes.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(png, &out, append, flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
                 static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows are packed at width * 4 bytes, so at width 2880 row 1 starts at byte 11520. The cast
    // comes first so that the product is computed in std::size_t.
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, &image.rgba[static_cast<std::size_t>(y) * image.width * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out.size();
}

std::size_t bytesOf(const std::optional<std::vector<std::uint8_t>>& png) {
    return png ? png->size() : 0;
}

std::size_t bytesOf(const std::optional<app::BoundedPNG>& png) {
    return png ? png->data.size() : 0;
}

// The encoder is built once, outside the timed loop, so whatever it keeps between calls carries
// over from one iteration to the next. The baseline is encoded once after the loop and adds
// nothing to the time. Run with the baseline encoder, the ratio compares that encoder with itself.
template <typename Encoder> void encodeOnce(benchmark::State& state, const NamedImage& image) {
    Encoder encoder;
    std::optional<std::vector<std::uint8_t>> png;
    for (auto _ : state) {
        png = encoder.encode(*image.image);
        benchmark::DoNotOptimize(png);
    }
    state.counters["bytes"] = static_cast<double>(bytesOf(png));
    const auto baseline = bytesOf(LibpngBaselineEncoder().encode(*image.image));
    state.counters["bytes/baseline"] = static_cast<double>(bytesOf(png)) / baseline;
}

// Each iteration times the whole search for a PNG that fits, not a single encoding. Width and
// height tell the size it ended at; the two encoders may stop at different sizes, so read the byte
// ratio together with them.
template <typename Encoder> void boundedPng(benchmark::State& state, const NamedImage& image) {
    Encoder encoder;
    std::optional<app::BoundedPNG> png;
    for (auto _ : state) {
        png = app::boundedPngData(*image.image, encoder);
        benchmark::DoNotOptimize(png);
    }
    state.counters["bytes"] = static_cast<double>(bytesOf(png));
    state.counters["width"] = png ? png->width : 0;
    state.counters["height"] = png ? png->height : 0;
    LibpngBaselineEncoder baselineEncoder;
    const auto baseline = bytesOf(app::boundedPngData(*image.image, baselineEncoder));
    state.counters["bytes/baseline"] = static_cast<double>(bytesOf(png)) / baseline;
}

// Every iteration creates libpng's write struct and grows the output from empty, so that work is
// part of the time.
void libpngDefaults(benchmark::State& state, const NamedImage& image) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = encodeWithLibpngDefaults(*image.image);
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void registerAll(const std::vector<NamedImage>& encoded, const std::vector<NamedImage>& bounded) {
    // Builds names such as "encode/isal/screenshot_2880x1800", which --benchmark_filter can select
    // by operation, encoder or image.
    const auto add = [](const std::string& name, auto function, const NamedImage& image) {
        const auto fullName = name + "/" + image.name;
        benchmark::RegisterBenchmark(fullName.c_str(), function, image)
            ->Unit(benchmark::kMillisecond);
    };
    for (const auto& image : encoded) {
        add("encode/baseline_libpng", encodeOnce<LibpngBaselineEncoder>, image);
        add("encode/isal", encodeOnce<app::PixmanPngEncoder>, image);
        add("encode/libpng_defaults", libpngDefaults, image);
    }
    for (const auto& image : bounded) {
        add("boundedPng/baseline_libpng", boundedPng<LibpngBaselineEncoder>, image);
        add("boundedPng/isal", boundedPng<app::PixmanPngEncoder>, image);
    }
}

NamedImage builtIn(std::string name, platform::Image image) {
    return {std::move(name), std::make_shared<const platform::Image>(std::move(image))};
}

} // namespace
} // namespace orvik::bench

int main(int argc, char** argv) {
    using namespace orvik::bench;
    const auto screenshot = builtIn("screenshot_2880x1800", screenshotLikeImage(2880, 1800));
    const auto noise = builtIn("noise_2560x1600", noiseImage(2560, 1600));
    auto encoded = screenshotsNamedInEnvironment();
    encoded.insert(encoded.begin(), screenshot);
    // Noise joins only the bounded cases, and screenshots named in the environment only the single
    // encodings; the built-in screenshot runs in both.
    registerAll(encoded, {screenshot, noise});
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows from argv, so anything left is a mistyped or
    // foreign argument.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
