#pragma once

#include "app/outline/ancestor_path.hpp"
#include "app/outline/ax_snapshot_reader.hpp"
#include "app/snapshot/snapshot.hpp"
#include "common/geometry.hpp"
#include "core/render/snapshot_render_node.hpp"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace orvik::app {

// Renders one window's accessibility tree as the numbered outline: one line
// per element worth mentioning, indented one tab per level and numbered 0, 1,
// 2, ... in document order, with a record per number, the focused element's
// line, and whether a limit cut the walk short. Every read goes through one
// AXSnapshotReader. The walk keeps its own stack, so no tree shape can
// exhaust the thread's stack, and it visits a bounded number of elements, so
// that a tree of endless anonymous wrappers (which take no line and no depth)
// still ends. Each element is visited once, however many parents name it, so
// a tree whose elements share children reads in the time of its elements, not
// of its paths. The walk has a time budget: once it is spent, the outline so
// far is the answer, marked truncated; so is an outline some of whose reads
// the application did not answer.
class TreeRenderer {
  public:
    // At most this many numbered elements (indexes 0 to 1199).
    static constexpr std::int64_t elementLimit = 1200;
    static_assert(static_cast<std::int64_t>(AXSnapshotReader::mostChildren) >= elementLimit,
                  "the children read must fill an outline");
    // At most this many levels (0 to 63 tabs).
    static constexpr std::int64_t depthLimit = 64;
    // At most this many elements are read, elided wrappers included.
    static constexpr std::int64_t visitBudget = 20 * elementLimit;
    // The time a snapshot may take reading, measured on the platform's clock.
    static constexpr std::chrono::seconds timeBudget{5};

    // `windowBounds` in global coordinates (records hold frames relative to
    // its origin); `focused` is the application's focused element; browser
    // tab strips are compacted when `compactBrowserTabs` is on. The walk ends
    // at `deadline` on `clock`, by default `timeBudget` from now.
    TreeRenderer(platform::Accessibility& ax, platform::Clock& clock, const Rect& windowBounds,
                 std::optional<platform::Element> focused, bool compactBrowserTabs,
                 std::optional<platform::Clock::Duration> deadline = std::nullopt);

    // Renders the tree under the window element; call once.
    void render(const platform::Element& window);

    const std::vector<std::string>& lines() const { return lines_; }
    const ElementRecords& records() const { return records_; }
    const std::optional<std::string>& focusedSummary() const { return focusedSummary_; }
    std::optional<std::int64_t> focusedElementId() const { return focusedElementId_; }
    bool truncated() const { return truncated_; }
    bool maxDepthReached() const { return maxDepthReached_; }
    // How many elements the walk read.
    std::int64_t visits() const { return visits_; }
    // Whether the time budget ran out before the walk was done.
    bool outOfTime() const { return outOfTime_; }

  private:
    // One step of the walk, kept on the walk's own stack.
    struct Work {
        enum class Kind {
            visit,           // render `element` at `depth`
            leave,           // the innermost ancestor's children are done
            compactTabs,     // compact the tab lines at `depth` from line `amount` on
            omittedTabsNote, // note `amount` omitted tabs at `depth`
        };
        Kind kind = Kind::visit;
        platform::Element element{};
        std::int64_t depth = 0;
        std::int64_t amount = 0;
        // A visit to a child of a text that says what its text children would.
        bool underText = false;
    };

    // What an element read answered: its render node and primary children.
    struct ReadElement {
        core::SnapshotRenderNode node;
        std::vector<platform::Element> children;
    };

    // Reads the element, then gives it its line and schedules its children.
    void visit(const platform::Element& element, std::int64_t depth, bool underText);
    // Whether the walk may read the element at `depth`: false, marking the
    // outline truncated, once a limit is reached, and for an element met before.
    bool admit(const platform::Element& element, std::int64_t depth);
    // Every read the element's line takes; none for text said by its parent.
    std::optional<ReadElement> readElement(const platform::Element& element, bool underText);
    // The element's numbered line, its record and, when focused, the focus.
    void emit(const platform::Element& element, std::int64_t depth,
              const core::SnapshotRenderNode& node);
    // Schedules the children of an element that has a line, at `depth`.
    void pushChildrenOf(const ReadElement& read, std::int64_t depth);
    // Puts the element (of `role`) on the ancestor path until the work pushed
    // after this (its children, then what follows them) is done.
    void enter(const std::string& role);
    // Schedules the children (those marked in `retained`, or all) in order;
    // `underText` when their text ones are said by their parent's line.
    void pushChildren(const std::vector<platform::Element>& children, std::int64_t depth,
                      const std::vector<bool>* retained = nullptr, bool underText = false);
    // The facts an element of `role` is read for, asked together.
    static platform::NodeFactSet elementFacts(const std::string& role, bool underText);
    // Asks the facts of the children the walk is about to visit (those
    // marked in `retained`, or all) and of their children, a level at a time
    // in two batches: roles, then what each role's line needs.
    void readAhead(const std::vector<platform::Element>& children,
                   const std::vector<bool>* retained, bool underText);
    std::optional<std::string> valueText(const platform::Element& element, const std::string& role);
    std::string roleOf(const platform::Element& element);
    std::vector<core::SnapshotRenderNode>
    lightNodes(const std::vector<platform::Element>& children);
    std::optional<std::string> groupSummary(const platform::Element& element);
    void compactRenderedTabs(std::size_t startLine, std::int64_t depth);

    Rect windowBounds_;
    std::optional<platform::Element> focused_;
    bool compactBrowserTabs_;
    AXSnapshotReader reader_;

    std::vector<Work> stack_;
    AncestorPath ancestors_;
    std::unordered_set<platform::Element, platform::ElementHash> visited_;
    std::vector<std::string> lines_;
    ElementRecords records_;
    std::optional<std::string> focusedSummary_;
    std::optional<std::int64_t> focusedElementId_;
    bool truncated_ = false;
    bool maxDepthReached_ = false;
    bool outOfTime_ = false;
    std::int64_t nextIndex_ = 0;
    std::int64_t visits_ = 0;
};

} // namespace orvik::app
