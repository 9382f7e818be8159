// "getAppState" of gtk3-widget-factory through the provider's request handling
// on the Linux backend, beside a full pyatspi walk of the same window, in one
// run on a private desktop:
//   ORVIK_DESKTOP_SESSION_DIR=DIR get_app_state_bench
// (scripts/desktop-session.sh start DIR). Each iteration answers one
// "getAppState" (timed) and then lets the pyatspi script walk the window once
// (timed by the script itself), so that both see the same load. Counters:
// D-Bus calls per snapshot and per walk, median times, and their ratios.
#include "desktop/desktop_session.hpp"
#include "desktop_provider.hpp"
#include "linux/atspi/bulk_facts.hpp"
#include "pyatspi_walker.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace orvik::bench {
namespace {

using Clock = std::chrono::steady_clock;

// One provider and one walking script for all benchmarks of the run.
struct Comparison {
    Comparison() {
        const auto pid = session.startedPid("widget-factory");
        application = "pid:" + std::to_string(pid);
        // The window the provider observes is the one the script walks.
        const auto response = getAppState(true);
        const auto title = response.at("snapshot").at("window").at("title").get<std::string>();
        walker = std::make_unique<PyatspiWalker>(session, pid, title);
        // The first walk also asks every object for its interfaces, which
        // libatspi keeps for the object's life; the runs measure later walks.
        coldWalk = walker->walk();
    }

    // Answers "getAppState" for the widget factory and checks that it succeeded.
    nlohmann::json getAppState(bool withScreenshot) {
        lastSnapshotStart = Clock::now();
        const auto line = provider.answer(provider.requestLine(
            "getAppState", {{"app", application}, {"noScreenshot", !withScreenshot}}));
        auto response = nlohmann::json::parse(line);
        if (!response.at("ok").get<bool>())
            throw std::runtime_error("getAppState failed: " + line);
        return response.at("result");
    }

    // Lets the accessibility service's bulk-facts table of the last request age
    // out, so that every timed request reads the application afresh as one
    // after an action would, instead of reusing the previous request's table.
    void waitUntilTableExpired() const {
        std::this_thread::sleep_until(lastSnapshotStart + linux_desktop::BulkFacts::maximumAge +
                                      std::chrono::milliseconds(10));
    }

    desktop_test::DesktopSession session;
    DesktopProvider provider{session};
    std::string application;
    Clock::time_point lastSnapshotStart;
    std::unique_ptr<PyatspiWalker> walker;
    WalkFigures coldWalk;
};

Comparison& comparison() {
    static Comparison instance;
    return instance;
}

double median(std::vector<double> values) {
    if (values.empty())
        return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (const double value : values)
        sum += value;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

// Argument: 1 with the screenshot, 0 without.
void BM_GetAppStateBesidePyatspiWalk(benchmark::State& state) {
    const bool withScreenshot = state.range(0) != 0;
    auto& c = comparison();
    std::vector<double> snapshotMs, snapshotCalls, walkMs, walkCalls;
    double elements = 0, nodes = 0;
    for (auto _ : state) {
        c.waitUntilTableExpired();
        const auto callsBefore = c.provider.accessibilityCalls();
        const auto started = Clock::now();
        const auto result = c.getAppState(withScreenshot);
        const std::chrono::duration<double> took = Clock::now() - started;
        state.SetIterationTime(took.count());
        snapshotMs.push_back(took.count() * 1000);
        snapshotCalls.push_back(static_cast<double>(c.provider.accessibilityCalls() - callsBefore));
        if (result.at("screenshot").is_null() == withScreenshot)
            return state.SkipWithError("the screenshot was not as asked");
        elements = result.at("snapshot").at("elementCount").get<double>();

        const auto walk = c.walker->walk();
        walkMs.push_back(walk.seconds * 1000);
        walkCalls.push_back(static_cast<double>(walk.dbusCalls));
        nodes = static_cast<double>(walk.nodes);
    }
    const double ourMedian = median(snapshotMs);
    const double walkMedian = median(walkMs);
    state.counters["ms median"] = ourMedian;
    state.counters["calls/snapshot"] = mean(snapshotCalls);
    state.counters["elements"] = elements;
    state.counters["pyatspi ms median"] = walkMedian;
    state.counters["pyatspi calls/walk"] = mean(walkCalls);
    state.counters["pyatspi nodes"] = nodes;
    state.counters["pyatspi cold ms"] = c.coldWalk.seconds * 1000;
    state.counters["pyatspi cold calls"] = static_cast<double>(c.coldWalk.dbusCalls);
    state.counters["time ratio"] = walkMedian > 0 ? ourMedian / walkMedian : 0;
    state.counters["calls ratio"] = mean(walkCalls) > 0 ? mean(snapshotCalls) / mean(walkCalls) : 0;
}
BENCHMARK(BM_GetAppStateBesidePyatspiWalk)
    ->ArgName("screenshot")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvik::bench

int main(int argc, char** argv) {
    // The X services are used from several threads; a walking script that
    // ended must fail the write to it, not end this process.
    XInitThreads();
    std::signal(SIGPIPE, SIG_IGN);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
