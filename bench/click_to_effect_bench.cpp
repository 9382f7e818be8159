// A click by element index on a window already in front, from the request to
// its answer, whose closing observation shows the effect: a check box of
// gtk3-widget-factory flips. On the private desktop, through the provider's
// request handling on the Linux backend:
//   ORVIK_DESKTOP_SESSION_DIR=DIR click_to_effect_bench
// (scripts/desktop-session.sh start DIR). Two providers in the same run: the
// product, whose settle after bringing the window forward ends once the
// window server sees it in front, and as the baseline the same provider on a
// window server that cannot tell, so that it waits the whole settle time.
// Counters: the median and the 10th and 90th percentiles in milliseconds.
#include "desktop/desktop_session.hpp"
#include "get_app_state/desktop_provider.hpp"
#include "linux/atspi/bulk_facts.hpp"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <X11/Xlib.h>
#include <algorithm>
#include <chrono>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace orvik::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The backend's window server, except that it never tells which window is in front.
class WindowServerThatCannotTell final : public platform::WindowServer {
  public:
    explicit WindowServerThatCannotTell(platform::WindowServer& backend) : backend_(backend) {}

    std::optional<std::vector<platform::WindowInfo>> onScreenWindowList() override {
        return backend_.onScreenWindowList();
    }
    platform::ImageRef windowImage(std::uint32_t windowId) override {
        return backend_.windowImage(windowId);
    }
    std::optional<bool> isInFrontAndFocused(std::uint32_t) override { return std::nullopt; }
    bool preflightScreenCaptureAccess() override { return backend_.preflightScreenCaptureAccess(); }
    bool requestScreenCaptureAccess() override { return backend_.requestScreenCaptureAccess(); }
    platform::DisplayId mainDisplay() override { return backend_.mainDisplay(); }
    Rect displayBounds(platform::DisplayId display) override {
        return backend_.displayBounds(display);
    }

  private:
    platform::WindowServer& backend_;
};

// The text of the outline line numbered `index`, without its number; empty
// when there is none.
std::string outlineLine(const std::string& treeText, long index) {
    const std::string number = std::to_string(index) + " ";
    std::istringstream lines(treeText);
    for (std::string line; std::getline(lines, line);) {
        const auto start = line.find_first_not_of('\t');
        if (start != std::string::npos && line.compare(start, number.size(), number) == 0)
            return line.substr(start + number.size());
    }
    return {};
}

// The first numbered line whose text begins with `text`; absent when there is none.
std::optional<long> lineIndexOf(const std::string& treeText, const std::string& text) {
    std::istringstream lines(treeText);
    for (std::string line; std::getline(lines, line);) {
        const auto start = line.find_first_not_of('\t');
        const auto space = start == std::string::npos ? start : line.find(' ', start);
        if (space != std::string::npos && line.compare(space + 1, text.size(), text) == 0)
            return std::stol(line.substr(start, space - start));
    }
    return std::nullopt;
}

const std::string checkBox = "checkbox (settable) checkbutton, Value: ";

// One provider clicking the widget factory's first check box.
class CheckBoxClicker {
  public:
    CheckBoxClicker(const desktop_test::DesktopSession& session, const std::string& application,
                    const DesktopProvider::PlatformChange& change = {})
        : provider_(session, change), application_(application) {
        // Brings the window forward once, so that every timed click finds it in front.
        const auto observed =
            request("getAppState",
                    {{"app", application_}, {"noScreenshot", true}, {"restoreWindow", true}});
        const auto index = lineIndexOf(treeOf(observed), checkBox);
        if (!index)
            throw std::runtime_error("the widget factory shows no check box: " + treeOf(observed));
        index_ = *index;
        line_ = outlineLine(treeOf(observed), index_);
    }

    // Clicks the check box; true when the answer shows it flipped.
    bool click() {
        const auto result = request(
            "click", {{"app", application_}, {"elementIndex", index_}, {"noScreenshot", true}});
        const auto line = outlineLine(treeOf(result), index_);
        const bool flipped = line.rfind(checkBox, 0) == 0 && line != line_;
        line_ = line;
        return flipped && result.at("action").at("path") == "accessibility";
    }

    // Lets the accessibility service's bulk-facts table of the last request
    // age out, as it would before an agent's next action.
    void waitUntilTableExpired() const {
        std::this_thread::sleep_until(lastRequest_ + linux_desktop::BulkFacts::maximumAge +
                                      std::chrono::milliseconds(10));
    }

  private:
    static std::string treeOf(const nlohmann::json& result) {
        return result.at("snapshot").at("treeText").get<std::string>();
    }

    nlohmann::json request(const std::string& method, const nlohmann::json& params) {
        lastRequest_ = Clock::now();
        const auto line = provider_.answer(provider_.requestLine(method, params));
        auto response = nlohmann::json::parse(line);
        if (!response.at("ok").get<bool>())
            throw std::runtime_error(method + " failed: " + line);
        return response.at("result");
    }

    DesktopProvider provider_;
    std::string application_;
    long index_ = 0;
    std::string line_;
    Clock::time_point lastRequest_;
};

struct Clickers {
    Clickers()
        : application("pid:" + std::to_string(session.startedPid("widget-factory"))),
          product(session, application),
          fullSettle(session, application, [this](const platform::Platform& platform) {
              cannotTell.emplace(platform.windowServer);
              return platform::Platform{
                  platform.accessibility, *cannotTell,           platform.events,
                  platform.screenCapture, platform.workspace,    platform.processes,
                  platform.screens,       platform.pasteboard,   platform.clock,
                  platform.application,   platform.userInterface};
          }) {}

    desktop_test::DesktopSession session;
    std::string application;
    std::optional<WindowServerThatCannotTell> cannotTell;
    CheckBoxClicker product;
    CheckBoxClicker fullSettle;
};

Clickers& clickers() {
    static Clickers instance;
    return instance;
}

double percentile(std::vector<double> values, double fraction) {
    if (values.empty())
        return 0;
    const auto at = values.begin() +
                    static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
    std::nth_element(values.begin(), at, values.end());
    return *at;
}

// Argument: 0 the product, 1 the baseline that waits the whole settle time.
void BM_ClickByIndexToEffectInFront(benchmark::State& state) {
    auto& c = clickers();
    auto& clicker = state.range(0) == 0 ? c.product : c.fullSettle;
    std::vector<double> ms;
    for (auto _ : state) {
        clicker.waitUntilTableExpired();
        const auto started = Clock::now();
        const bool flipped = clicker.click();
        const std::chrono::duration<double> took = Clock::now() - started;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
        if (!flipped)
            return state.SkipWithError("the answer does not show the check box flipped");
    }
    state.counters["ms median"] = percentile(ms, 0.5);
    state.counters["ms p10"] = percentile(ms, 0.1);
    state.counters["ms p90"] = percentile(ms, 0.9);
}
// An even number of clicks leaves the check box as it was.
BENCHMARK(BM_ClickByIndexToEffectInFront)
    ->ArgName("fullSettle")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvik::bench

int main(int argc, char** argv) {
    // The X services are used from several threads.
    XInitThreads();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
