// A job handed to the accessibility thread and waited for, as reading a window
// does dozens of times in a row, the caller busy for a few microseconds
// between hand-overs. Beside it, in the same run, the same with no spin: both
// sides sleep as soon as they wait. No bus is needed; the thread runs its
// jobs without one.
#include "linux/dbus/accessibility_thread.hpp"

#include <benchmark/benchmark.h>

#include <chrono>

namespace orvik::linux_desktop {
namespace {

using namespace std::chrono_literals;

// The request thread's own work between two reads of a window.
void workFor(std::chrono::microseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < until) {
    }
}

void BM_HandOver(benchmark::State& state) {
    AccessibilityThread thread("unix:path=/nonexistent/orvik-hand-over-bench",
                               std::chrono::microseconds(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(thread.call([](AccessibilityBus&) { return 1; }));
        workFor(20us);
    }
}
// 0: no spin (the baseline); 100: the default.
BENCHMARK(BM_HandOver)
    ->Arg(0)
    ->Arg(AccessibilityThread::defaultHandOverSpin.count())
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

} // namespace
} // namespace orvik::linux_desktop

BENCHMARK_MAIN();
