// What a read pays to find the answer sent ahead for its request: the key
// written from the request's parts, beside the same request made into a D-Bus
// message and its key read back from it (what every read paid before).
#include "linux/dbus/method_request.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace orvik::linux_desktop {
namespace {

MethodRequest actionNameRequest() {
    return MethodRequest(":1.23", "/org/a11y/atspi/accessible/1234", "org.a11y.atspi.Action",
                         "GetName", std::int32_t{0});
}

void BM_KeyFromParts(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(actionNameRequest().key());
    }
}
BENCHMARK(BM_KeyFromParts);

void BM_KeyFromMessage(benchmark::State& state) {
    for (auto _ : state) {
        const auto message = actionNameRequest().message();
        benchmark::DoNotOptimize(requestKey(*message));
    }
}
BENCHMARK(BM_KeyFromMessage);

} // namespace
} // namespace orvik::linux_desktop

BENCHMARK_MAIN();
