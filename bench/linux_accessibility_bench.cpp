// Reading the widget factory's whole tree on the private desktop through the
// accessibility service, beside the same facts read with plain D-Bus calls
// (the fewest calls one object at a time can take). Needs a running session:
//   ORVIK_DESKTOP_SESSION_DIR=DIR linux_accessibility_bench
// (scripts/desktop-session.sh start DIR). Reports D-Bus calls per walk.
#include "common/ax_names.hpp"
#include "desktop/desktop_session.hpp"
#include "linux/atspi/accessible_calls.hpp"
#include "linux/atspi/atspi_element.hpp"
#include "linux/atspi/linux_accessibility.hpp"
#include "linux/fake_desktop_windows.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace orvik::linux_desktop {
namespace {

// What the benchmarks share: one session, one accessibility thread, and two services on that
// thread that differ in whether they use the bulk-facts table. Declaration order matters: the
// thread needs the session's bus address, and both services are built from the thread, windows and
// generation, which must therefore come first and be destroyed last.
struct Desktop {
    desktop_test::DesktopSession session;
    AccessibilityThread thread{session.variable("DBUS_SESSION_BUS_ADDRESS")};
    // No X facts: the walk reads accessibility only.
    FakeDesktopWindows windows;
    DesktopGeneration generation;
    LinuxAccessibility ax{thread, windows, generation};
    LinuxAccessibility axWithoutTable{thread, windows, generation, false};

    // The bus is reached through jobs on the accessibility thread, so the count is fetched by one
    // and the caller blocks until it has run. The count spans all benchmarks, so callers subtract
    // an earlier reading.
    std::uint64_t callsSent() {
        return thread.submit([](AccessibilityBus& bus) { return bus.callsSent(); }).get();
    }
};

// Built on first use and then shared, so the library's repeated calls of a benchmark function do
// not set up the session and thread again.
Desktop& desktop() {
    static Desktop instance;
    return instance;
}

// What the outline reads of each element.
const char* const outlineAttributes[] = {
    ax_attribute::role,    ax_attribute::subrole,     ax_attribute::roleDescription,
    ax_attribute::title,   ax_attribute::description, ax_attribute::value,
    ax_attribute::enabled, ax_attribute::focused,     ax_attribute::position,
    ax_attribute::size};

// Reads one element's facts, then recurses into its children, and returns the size of the subtree
// including the element itself: an element with two leaf children gives 3. DoNotOptimize keeps the
// otherwise unused answers from being optimized away.
std::size_t walkService(platform::Accessibility& ax, const platform::Element& element) {
    benchmark::DoNotOptimize(ax.attributeNames(element));
    for (const char* name : outlineAttributes) {
        benchmark::DoNotOptimize(ax.attributeValue(element, name));
    }
    benchmark::DoNotOptimize(ax.actionNames(element));
    benchmark::DoNotOptimize(ax.isAttributeSettable(element, ax_attribute::value));
    std::size_t count = 1;
    auto kids = ax.attributeValue(element, ax_attribute::children);
    // A failed read or a value that is not a list makes the element a leaf, so one unreadable
    // object does not stop the walk.
    if (kids.succeeded() && kids.value()->elements()) {
        for (const auto& child : *kids.value()->elements()) {
            count += walkService(ax, child);
        }
    }
    return count;
}

// Role, states, interfaces, name, description, extents and children, one call each.
std::size_t walkPlain(AccessibilityBus& bus, const AccessibleRef& object) {
    benchmark::DoNotOptimize(callObject<std::uint32_t>(bus, object, atspi_name::accessibleInterface,
                                                       atspi_name::getRole));
    benchmark::DoNotOptimize(callObject<std::vector<std::uint32_t>>(
        bus, object, atspi_name::accessibleInterface, atspi_name::getState));
    benchmark::DoNotOptimize(callObject<std::vector<std::string>>(
        bus, object, atspi_name::accessibleInterface, atspi_name::getInterfaces));
    benchmark::DoNotOptimize(name(bus, object));
    benchmark::DoNotOptimize(property<std::string>(bus, object, atspi_name::accessibleInterface,
                                                   atspi_name::descriptionProperty));
    benchmark::DoNotOptimize(callObject<IntegerQuad>(bus, object, atspi_name::componentInterface,
                                                     atspi_name::getExtents, std::uint32_t{0}));
    std::size_t count = 1;
    // A missing child list becomes an empty one, so such an object still counts as one element.
    for (const auto& child : children(bus, object).value().value_or(std::vector<AccessibleRef>{})) {
        count += walkPlain(bus, child);
    }
    return count;
}

// The calls cover the whole timing loop and are divided by its iterations: 3,000 calls in 10
// iterations give 300 per walk. The element count comes from the last walk; comparing it between
// benchmarks shows whether they covered equally large trees.
void reportCalls(benchmark::State& state, std::uint64_t calls, std::size_t elements) {
    state.counters["calls/walk"] =
        benchmark::Counter(static_cast<double>(calls) / static_cast<double>(state.iterations()));
    state.counters["elements"] = static_cast<double>(elements);
}

// Argument 1: with the bulk-facts table; 0: every fact read with its own call.
void BM_ServiceWalk(benchmark::State& state) {
    auto& d = desktop();
    auto& ax = state.range(0) ? d.ax : d.axWithoutTable;
    const auto app = ax.applicationElement(d.session.startedPid("widget-factory"));
    // Read after the application element is looked up, so that the lookup's calls are left out of
    // the figure.
    const auto before = d.callsSent();
    std::size_t elements = 0;
    for (auto _ : state) {
        elements = walkService(ax, app);
    }
    reportCalls(state, d.callsSent() - before, elements);
}
BENCHMARK(BM_ServiceWalk)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_PlainCallsWalk(benchmark::State& state) {
    auto& d = desktop();
    const auto app = d.ax.applicationElement(d.session.startedPid("widget-factory"));
    // Unwraps the service's element to its bus reference, so that the plain walk starts at the
    // same object as the service walk.
    const AccessibleRef root{AtspiElement::from(app)->ref()};
    const auto before = d.callsSent();
    std::size_t elements = 0;
    for (auto _ : state) {
        // The whole walk is one job, so an iteration pays for a single hand-over to the
        // accessibility thread. Capturing by reference is sound because get() blocks until the job
        // has finished with root.
        elements =
            d.thread.submit([&](AccessibilityBus& bus) { return walkPlain(bus, root); }).get();
    }
    reportCalls(state, d.callsSent() - before, elements);
}
BENCHMARK(BM_PlainCallsWalk)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
} // namespace orvik::linux_desktop

BENCHMARK_MAIN();
