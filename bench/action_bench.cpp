// Actions end to end through the provider's method table on the simulated
// desktop: a fenced synthetic click at a window point and a 200-character
// "typeText" typed as key events, each with its starting and closing
// observations, beside a plain observation ("getAppState" without a
// screenshot) as the baseline. Time is virtual, so the pauses of the click
// and the window recovery cost nothing: the figures are the provider's own
// work. Reports the platform calls (accessibility requests) and the posted
// events per action.
#include "app/provider.hpp"
#include "core/wire/json_value.hpp"
#include "sim/desktop.hpp"
#include "sim/scene_loader.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

namespace orvik::bench {
namespace {

// A window of a few controls, focused, with no focused element: text goes
// out as key events.
const char* const scene = R"({
  "applications": [{"pid": 501, "name": "Notes", "bundleId": "com.example.notes", "active": true,
    "element": {"role": "AXApplication", "attributes": {"AXWindows": {"elements": ["win"]}},
      "children": [
      {"id": "win", "role": "AXWindow",
       "attributes": {"AXTitle": "List", "AXPosition": {"point": [100, 200]},
                      "AXSize": {"size": [400, 300]}, "AXWindowNumber": 11},
       "children": [
         {"id": "ok", "role": "AXButton", "actions": ["AXPress"],
          "attributes": {"AXTitle": "OK", "AXPosition": {"point": [110, 210]}, "AXSize": {"size": [80, 20]}}},
         {"id": "field", "role": "AXTextField", "settable": ["AXValue"],
          "attributes": {"AXTitle": "Name", "AXValue": "hello",
                         "AXPosition": {"point": [110, 240]}, "AXSize": {"size": [200, 20]}}},
         {"id": "slider", "role": "AXSlider", "settable": ["AXValue"],
          "attributes": {"AXTitle": "Volume", "AXValue": 3, "AXPosition": {"point": [110, 300]}, "AXSize": {"size": [200, 20]}}}
       ]}]}}],
  "windows": [{"id": 11, "pid": 501, "title": "List", "bounds": [100, 200, 400, 300]}],
  "screens": [{"frame": [0, 0, 1440, 900]}],
  "focus": {"pid": 501, "window": "win"}
})";

class NullLauncher final : public app::BundleLauncher {
  public:
    void openBundle(const std::string&) override {}
};

core::Params paramsFrom(const nlohmann::json& json) {
    return std::get<core::Params>(core::decodeJSONValue(json)->value);
}

// Runs one request per iteration on a fresh desktop and reports the
// accessibility requests and posted events per request.
void runRequests(benchmark::State& state, const std::string& method, const nlohmann::json& json) {
    sim::SimDesktop desktop;
    sim::loadScene(desktop, nlohmann::json::parse(scene));
    app::Provider provider(desktop.platform(), {std::make_shared<NullLauncher>()});
    const auto params = paramsFrom(json);
    const long callsBefore = desktop.totalCalls();
    const auto eventsBefore = desktop.postedEvents().size();
    for (auto _ : state)
        benchmark::DoNotOptimize(provider.handle(method, params));
    const auto requests = static_cast<double>(state.iterations());
    state.counters["platformCalls"] =
        benchmark::Counter(static_cast<double>(desktop.totalCalls() - callsBefore) / requests);
    state.counters["postedEvents"] = benchmark::Counter(
        static_cast<double>(desktop.postedEvents().size() - eventsBefore) / requests);
}

void BM_ObserveBaseline(benchmark::State& state) {
    runRequests(state, "getAppState", {{"app", "Notes"}, {"noScreenshot", true}});
}

void BM_ClickAtWindowPoint(benchmark::State& state) {
    runRequests(state, "click", {{"app", "Notes"}, {"x", 20}, {"y", 20}, {"noScreenshot", true}});
}

void BM_TypeText200Characters(benchmark::State& state) {
    runRequests(state, "typeText",
                {{"app", "Notes"}, {"text", std::string(200, 'x')}, {"noScreenshot", true}});
}

// Fixed iteration counts: the simulated desktop keeps every posted event.
BENCHMARK(BM_ObserveBaseline)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickAtWindowPoint)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeText200Characters)->Iterations(500)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orvik::bench

BENCHMARK_MAIN();
