// "getAppState" through the provider's request handling on the Linux backend,
// beside a full pyatspi walk of the same window, in one run on a private
// desktop, for three windows:
//   widget_factory  gtk3-widget-factory, which the session started (without
//                   and with the screenshot);
//   big_tree        our GTK 3 window of a 5,000-row tree view of 4 columns and
//                   300 buttons (tests/desktop/big_tree_app), started by the benchmark;
//   firefox_page    Firefox ESR on our page of about 3,000 elements
//                   (tests/e2e/pages/big.html), with a fresh profile and off
//                   the network, started by the benchmark.
// Run it on a running session (scripts/desktop-session.sh start DIR):
//   ORVIK_DESKTOP_SESSION_DIR=DIR get_app_state_bench [--benchmark_filter=big_tree]
// Each iteration answers one "getAppState" (timed); in the first iterations
// the pyatspi script then walks the window once (timed by the script
// itself), so that both see the same load: in every iteration for the widget
// factory, once for the tree view (a walk of its 20,000 cells takes minutes)
// and three times for the page. Counters: median, lowest and highest time of
// a snapshot, D-Bus calls per snapshot and per walk, the outline's element
// count and whether a limit cut it short, the walks' median time, and the
// ratios of both.
#include "agent_load/percentile.hpp"
#include "desktop/desktop_session.hpp"
#include "desktop_provider.hpp"
#include "e2e/toolkit_launch.hpp"
#include "observed_window.hpp"
#include "support/child_process.hpp"
#include "support/temporary_folder.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace orvik::bench {
namespace {

using Clock = std::chrono::steady_clock;

// One provider on the session for all benchmarks of the run.
struct Desktop {
    desktop_test::DesktopSession session;
    DesktopProvider provider{session};
};

Desktop& desktop() {
    static Desktop instance;
    return instance;
}

// An application the benchmark starts on the session and ends with the run,
// and its window.
class StartedApplication {
  public:
    StartedApplication(const e2e::ToolkitApplication& application, const std::string& readyText,
                       std::chrono::seconds patience) {
        auto& [session, provider] = desktop();
        const auto launch = e2e::prepareLaunch(application, profile_.path());
        testing::ChildOptions options;
        options.environment.insert(session.variables().begin(), session.variables().end());
        options.environment.insert(launch.environment.begin(), launch.environment.end());
        application_ = std::make_unique<testing::ChildProcess>(
            launch.command.front(),
            std::vector<std::string>(launch.command.begin() + 1, launch.command.end()), options);
        window_ = std::make_unique<ObservedWindow>(provider, session, application_->pid(),
                                                   readyText, patience);
    }

    ObservedWindow& window() { return *window_; }

  private:
    // Outlives the application, which may write into it until it ends.
    testing::TemporaryFolder profile_;
    std::unique_ptr<testing::ChildProcess> application_;
    std::unique_ptr<ObservedWindow> window_;
};

ObservedWindow& widgetFactory() {
    auto& [session, provider] = desktop();
    static ObservedWindow window(provider, session, session.startedPid("widget-factory"), "",
                                 std::chrono::seconds(30));
    return window;
}

// GTK builds its accessible objects from the widgets when asked, and the
// window shows all of its widgets at once, so that the first "getAppState"
// that succeeds reads all of it.
ObservedWindow& bigTree() {
    static StartedApplication application(e2e::bigTree(), "", std::chrono::minutes(1));
    return application.window();
}

// Firefox builds the page's accessible tree in one piece once the document
// has loaded, so that the first heading in the outline shows all of it.
ObservedWindow& firefoxPage() {
    static StartedApplication application(e2e::firefox("big.html"), "Section 1",
                                          std::chrono::minutes(1));
    return application.window();
}

double mean(const std::vector<double>& values) {
    double sum = 0;
    for (const double value : values)
        sum += value;
    return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

constexpr int walkEveryIteration = std::numeric_limits<int>::max();

// Times "getAppState" of the window every iteration and walks it with pyatspi
// after the first `walks` of them. Argument: 1 with the screenshot, 0 without.
void BM_GetAppStateBesidePyatspiWalk(benchmark::State& state, ObservedWindow& (*observed)(),
                                     int walks) {
    const bool withScreenshot = state.range(0) != 0;
    ObservedWindow* started = nullptr;
    try {
        started = &observed();
    } catch (const std::runtime_error& error) {
        return state.SkipWithError(error.what());
    }
    auto& window = *started;
    auto& provider = desktop().provider;
    std::vector<double> snapshotMs, snapshotCalls, walkMs, walkCalls;
    double elements = 0, truncated = 0, nodes = 0;
    for (auto _ : state) {
        window.waitUntilTableExpired();
        const auto callsBefore = provider.accessibilityCalls();
        const auto started = Clock::now();
        const auto result = window.getAppState(withScreenshot);
        const std::chrono::duration<double> took = Clock::now() - started;
        state.SetIterationTime(took.count());
        snapshotMs.push_back(took.count() * 1000);
        snapshotCalls.push_back(static_cast<double>(provider.accessibilityCalls() - callsBefore));
        if (result.at("screenshot").is_null() == withScreenshot)
            return state.SkipWithError("the screenshot was not as asked");
        const auto& snapshot = result.at("snapshot");
        elements = snapshot.at("elementCount").get<double>();
        truncated = snapshot.at("truncation").at("truncated").get<bool>() ? 1 : 0;

        if (static_cast<int>(walkMs.size()) < walks) {
            const auto walk = window.walker().walk();
            walkMs.push_back(walk.seconds * 1000);
            walkCalls.push_back(static_cast<double>(walk.dbusCalls));
            nodes = static_cast<double>(walk.nodes);
        }
    }
    const double ourMedian = percentile(snapshotMs, 0.5);
    const double walkMedian = percentile(walkMs, 0.5);
    state.counters["ms median"] = ourMedian;
    state.counters["ms min"] = *std::min_element(snapshotMs.begin(), snapshotMs.end());
    state.counters["ms max"] = *std::max_element(snapshotMs.begin(), snapshotMs.end());
    state.counters["calls/snapshot"] = mean(snapshotCalls);
    state.counters["elements"] = elements;
    state.counters["truncated"] = truncated;
    state.counters["pyatspi walks"] = static_cast<double>(walkMs.size());
    state.counters["pyatspi ms median"] = walkMedian;
    state.counters["pyatspi calls/walk"] = mean(walkCalls);
    state.counters["pyatspi nodes"] = nodes;
    state.counters["pyatspi cold ms"] = window.coldWalk().seconds * 1000;
    state.counters["pyatspi cold calls"] = static_cast<double>(window.coldWalk().dbusCalls);
    state.counters["time ratio"] = walkMedian > 0 ? ourMedian / walkMedian : 0;
    state.counters["calls ratio"] = mean(walkCalls) > 0 ? mean(snapshotCalls) / mean(walkCalls) : 0;
}
// Every window's iterations are timed by hand, in milliseconds.
void timedSnapshots(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("screenshot")->UseManualTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(BM_GetAppStateBesidePyatspiWalk, widget_factory, widgetFactory,
                  walkEveryIteration)
    ->Apply(timedSnapshots)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_GetAppStateBesidePyatspiWalk, big_tree, bigTree, 1)
    ->Apply(timedSnapshots)
    ->Arg(0)
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_GetAppStateBesidePyatspiWalk, firefox_page, firefoxPage, 3)
    ->Apply(timedSnapshots)
    ->Arg(0)
    ->Iterations(10);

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
