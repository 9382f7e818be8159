// The outline walk on a web-like window of the simulated desktop: its wall
// time and the number of accessibility requests per snapshot, beside a naive
// walk of the same elements that asks the service for every attribute it
// needs each time it needs it; and the walk on a tree of 100,000 nested
// anonymous groups, which the visit budget keeps bounded.
#include "app/outline/tree_renderer.hpp"
#include "app/windows/ax_attributes.hpp"
#include "common/ax_names.hpp"
#include "core/windows/window_geometry.hpp"
#include "sim/desktop.hpp"
#include "sim/virtual_clock.hpp"

#include <benchmark/benchmark.h>
#include <functional>

namespace orvik::bench {
namespace {

constexpr pid_t pid = 4200;
const Rect windowBounds{0, 0, 1200, 800};

// A simulated desktop together with the number of elements put on it through add, which the
// benchmarks report as a counter.
struct Tree {
    sim::SimDesktop desktop;
    int elements = 0;

    // The parent has to be added before its children; an empty parent leaves the element
    // unattached, as for a window. Without a title the attribute is not set at all, which differs
    // from setting an empty one.
    void add(const std::string& id, const char* role, const std::string& parent,
             std::optional<std::string> title = std::nullopt) {
        desktop.addElement(id, pid);
        desktop.setAttribute(id, ax_attribute::role, role);
        if (title)
            desktop.setAttribute(id, ax_attribute::title, *title);
        if (!parent.empty())
            desktop.appendChild(parent, id);
        ++elements;
    }
    // Frames all start at x 0 and are 1000 wide, so whether two of them overlap depends on y and
    // height alone.
    void frame(const std::string& id, double y, double height) {
        desktop.setAttribute(id, ax_attribute::position, Point{0, y});
        desktop.setAttribute(id, ax_attribute::size, Size{1000, height});
    }
    // Turns an id into a platform handle by storing the element as an attribute of the system-wide
    // element and reading it back through the accessibility interface. The id must already have
    // been added, since the result is dereferenced unchecked. The read is a request too, so the
    // benchmarks fetch their handle before they start counting.
    platform::Element handle(const std::string& id) {
        desktop.setElementAttribute(sim::systemWideId, "BenchHandle", id);
        auto& ax = desktop.platform().accessibility;
        return *ax.attributeValue(ax.systemWideElement(), "BenchHandle").value()->element();
    }
};

// A browser window of about 1,200 elements: a tab strip of 15 tabs (one
// selected), a web area of nested groups with links and texts, a login form
// with a secure field, and a table of 500 rows of which 30 are in view.
Tree& webLikeTree() {
    // Built once and kept for the life of the program. Both walks read this same tree, and the
    // library may call a benchmark function several times while it settles on an iteration count.
    static Tree* tree = [] {
        auto* t = new Tree;
        t->add("window", ax_role::window, "", "Docs");
        t->frame("window", 0, 800);
        t->add("strip", ax_role::group, "window", "tab bar");
        for (int i = 0; i < 15; ++i)
            t->add("tab" + std::to_string(i), ax_role::tab, "strip", "Page " + std::to_string(i));
        t->desktop.setAttribute("tab0", ax_attribute::selected, true);
        t->add("web", ax_role::webArea, "window");
        t->desktop.setAttribute("web", ax_attribute::description, "Docs");
        // Each section adds 11 elements: the group, its heading, the inner group, two links with a
        // text each, and a paragraph group with three texts. The 20 sections make 220; with the
        // window, strip, 15 tabs, web area, 3 form elements, the table and 1,000 row elements, the
        // tree has 1,242.
        for (int s = 0; s < 20; ++s) {
            const auto section = "section" + std::to_string(s);
            t->add(section, ax_role::group, "web");
            t->add(section + "-h", ax_role::heading, section, "Section " + std::to_string(s));
            const auto inner = section + "-inner";
            t->add(inner, ax_role::group, section);
            for (int k = 0; k < 2; ++k) {
                const auto link = section + "-link" + std::to_string(k);
                t->add(link, ax_role::link, inner);
                t->desktop.setAttribute(link, ax_attribute::url,
                                        platform::Url{"https://example.com/" + link});
                t->desktop.setActions(link, {ax_action::press});
                t->add(link + "-text", ax_role::staticText, link, "Read " + link);
            }
            t->add(section + "-p", ax_role::group, inner);
            for (int k = 0; k < 3; ++k)
                t->add(section + "-p" + std::to_string(k), ax_role::staticText, section + "-p",
                       "Sentence " + std::to_string(k) + " of section " + std::to_string(s));
        }
        t->add("form", ax_role::group, "web");
        t->add("user", ax_role::textField, "form", "User name");
        t->desktop.setAttribute("user", ax_attribute::value, "ada", true);
        t->add("password", ax_role::textField, "form", "Password");
        t->desktop.setAttribute("password", ax_attribute::subrole, "AXSecureTextField");
        t->desktop.setAttribute("password", ax_attribute::value, "secret", true);
        t->add("table", ax_role::table, "web");
        t->frame("table", 100, 600);
        std::vector<std::string> rows;
        for (int r = 0; r < 500; ++r) {
            rows.push_back("row" + std::to_string(r));
            t->add(rows.back(), ax_role::row, "table");
            // Places the rows as if the table were scrolled down by 200 of them. Row 200 is at y
            // 100, the table's top, and row 229 at 680 ends at its bottom edge, 700; row 0 lies
            // far above at -3900. That leaves rows 200 to 229 in view.
            t->frame(rows.back(), 100 + 20.0 * (r - 200), 20);
            t->add(rows.back() + "-cell", ax_role::staticText, rows.back(),
                   "Row " + std::to_string(r));
        }
        // The rows are children of the table already; this list is set as well because the naive
        // walk takes a table's rows from this attribute.
        t->desktop.setElementListAttribute("table", ax_attribute::rows, rows);
        return t;
    }();
    return *tree;
}

// The same walk without a memo: every attribute is asked of the service each
// time the walk, a probe or a child's check needs it.
class NaiveWalk {
  public:
    explicit NaiveWalk(platform::Accessibility& ax) : ax_(ax) {}

    // On entry `ancestors` holds the path from the root down to the element's parent. The element
    // is pushed after its own reads and popped after its children, so the caller gets the vector
    // back unchanged. The cost grows with depth: a link's text in a section lies under the window,
    // web area, section, inner group and link, so it causes five ancestor role requests.
    void walk(const platform::Element& element, std::vector<platform::Element>& ancestors) {
        const auto role =
            app::stringAttribute(ax_, element, ax_attribute::role).value_or(ax_role::unknown);
        for (const char* name :
             {ax_attribute::roleDescription, ax_attribute::title, ax_attribute::description,
              ax_attribute::value, ax_attribute::placeholderValue, ax_attribute::placeholder,
              ax_attribute::url, ax_attribute::subrole, ax_attribute::selected,
              ax_attribute::expanded, ax_attribute::enabled})
            benchmark::DoNotOptimize(ax_.attributeValue(element, name));
        benchmark::DoNotOptimize(app::readActionNames(ax_, element));
        benchmark::DoNotOptimize(app::absoluteFrame(ax_, element));
        benchmark::DoNotOptimize(ax_.isAttributeSettable(element, ax_attribute::value));
        // The depth under a web area: the role of every ancestor.
        for (const auto& ancestor : ancestors)
            benchmark::DoNotOptimize(app::stringAttribute(ax_, ancestor, ax_attribute::role));
        // Row texts and link texts read the descendants' texts.
        if (role == ax_role::row || role == ax_role::link || role == ax_role::group)
            texts(element, 0);
        ancestors.push_back(element);
        for (const auto& child : children(element, role))
            walk(child, ancestors);
        ancestors.pop_back();
    }

  private:
    // Reads four levels, depth 0 to 3. As walk starts this at each row, link and group, nested
    // ones read the same texts again: a link's text is reached from its section at depth 3, from
    // the inner group at depth 2 and from the link at depth 1, before walk visits it.
    void texts(const platform::Element& element, int depth) {
        if (depth > 3)
            return;
        benchmark::DoNotOptimize(app::stringAttribute(ax_, element, ax_attribute::role));
        benchmark::DoNotOptimize(app::stringAttribute(ax_, element, ax_attribute::value));
        benchmark::DoNotOptimize(app::stringAttribute(ax_, element, ax_attribute::title));
        for (const auto& child : app::copyArray(ax_, element, ax_attribute::children)
                                     .value_or(std::vector<platform::Element>{}))
            texts(child, depth + 1);
    }

    std::vector<platform::Element> children(const platform::Element& element,
                                            const std::string& role) {
        // For a table, at most 20 rows that overlap its frame are walked, fewer than the 30 in
        // view. The size test stands last and the row's frame is read before it, so the frames of
        // all 500 rows are requested even once 20 are kept. A table without a frame yields no
        // rows.
        if (role == ax_role::table) {
            auto rows = app::copyArray(ax_, element, ax_attribute::rows);
            auto frame = app::absoluteFrame(ax_, element);
            std::vector<platform::Element> visible;
            for (const auto& row : rows.value_or(std::vector<platform::Element>{}))
                if (auto f = app::absoluteFrame(ax_, row);
                    f && frame && core::rectsIntersect(*f, *frame) && visible.size() < 20)
                    visible.push_back(row);
            return visible;
        }
        return app::copyArray(ax_, element, ax_attribute::children)
            .value_or(std::vector<platform::Element>{});
    }

    platform::Accessibility& ax_;
};

// Finds how often the most frequent single request was made since `before` was copied. The
// desktop's counts keep growing, so the earlier count is subtracted: a key at 7 then and 9 now
// gives 2, and a key that is new counts in full. Requests to the system-wide element are skipped,
// as they belong to no element of the tree.
long mostRepeatedRequest(const sim::SimDesktop& desktop,
                         const std::map<sim::CallKey, long>& before) {
    long most = 0;
    for (const auto& [key, count] : desktop.calls()) {
        if (key.element == sim::systemWideId)
            continue;
        const auto earlier = before.find(key);
        most = std::max(most, count - (earlier == before.end() ? 0 : earlier->second));
    }
    return most;
}

// Times a full render of the web-like window and reports what the last iteration asked of the
// desktop. Each iteration makes its own renderer, so nothing one holds carries over and each
// render pays for a complete snapshot.
void MemoisedWalk(benchmark::State& state) {
    auto& tree = webLikeTree();
    auto& ax = tree.desktop.platform().accessibility;
    const auto window = tree.handle("window");
    long requests = 0, mostRepeated = 0;
    std::int64_t lines = 0;
    for (auto _ : state) {
        // Copying the map of call counts, and comparing it afterwards, would otherwise be timed
        // with the render.
        state.PauseTiming();
        const auto before = tree.desktop.calls();
        const auto total = tree.desktop.totalCalls();
        state.ResumeTiming();
        app::TreeRenderer renderer(ax, tree.desktop.clock(), windowBounds, std::nullopt, true);
        renderer.render(window);
        state.PauseTiming();
        requests = tree.desktop.totalCalls() - total;
        mostRepeated = mostRepeatedRequest(tree.desktop, before);
        lines = static_cast<std::int64_t>(renderer.lines().size());
        state.ResumeTiming();
    }
    state.counters["elements"] = tree.elements;
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["requests"] = static_cast<double>(requests);
    state.counters["mostRepeated"] = static_cast<double>(mostRepeated);
}

// Runs the naive walk on the same tree and window, so that its time and its "requests" counter can
// be set beside those of MemoisedWalk.
void UnmemoisedWalk(benchmark::State& state) {
    auto& tree = webLikeTree();
    auto& ax = tree.desktop.platform().accessibility;
    const auto window = tree.handle("window");
    long requests = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto total = tree.desktop.totalCalls();
        state.ResumeTiming();
        std::vector<platform::Element> ancestors;
        NaiveWalk(ax).walk(window, ancestors);
        state.PauseTiming();
        // A difference of two running totals, so requests from earlier iterations and other
        // benchmarks do not count.
        requests = tree.desktop.totalCalls() - total;
        state.ResumeTiming();
    }
    state.counters["requests"] = static_cast<double>(requests);
}

// 100,000 nested anonymous groups: no lines and no depth, so only the visit
// budget ends the walk.
void NestedAnonymousGroups(benchmark::State& state) {
    // Each group becomes the parent of the next, which gives a single chain of 100,001 elements
    // with the window. It is built once, because setting it up again for each call of the
    // benchmark function would be slow.
    static Tree* tree = [] {
        auto* t = new Tree;
        t->add("window", ax_role::window, "", "Deep");
        std::string parent = "window";
        for (int i = 0; i < 100000; ++i) {
            const auto id = "g" + std::to_string(i);
            t->add(id, ax_role::group, parent);
            parent = id;
        }
        return t;
    }();
    auto& ax = tree->desktop.platform().accessibility;
    const auto window = tree->handle("window");
    std::int64_t visits = 0;
    for (auto _ : state) {
        app::TreeRenderer renderer(ax, tree->desktop.clock(), windowBounds, std::nullopt, false);
        renderer.render(window);
        // Read after each render, so the counter holds the last one's figure. Set beside
        // "elements", it shows how much of the chain was visited before the walk ended.
        visits = renderer.visits();
    }
    state.counters["elements"] = tree->elements;
    state.counters["visits"] = static_cast<double>(visits);
}

BENCHMARK(MemoisedWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(UnmemoisedWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(NestedAnonymousGroups)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace orvik::bench

BENCHMARK_MAIN();
