#pragma once

#include "app/windows/attribute_source.hpp"
#include "common/geometry.hpp"
#include "platform/accessibility.hpp"
#include "platform/clock.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace orvik::app {

// The accessibility reads of one snapshot, memoised: every attribute of every
// element is asked of the service at most once, an attribute the element does
// not advertise is never asked, a failure is remembered as missing and never
// retried, the action names are asked once and settability at most once (and
// only for roles whose value can be set). On top of the memo it offers the
// typed readers and tree probes the outline walk needs. Every operation is
// total: a failed request becomes an absent value, an empty list or false.
// With a deadline, nothing more is asked once it has passed: every read not
// yet known answers missing (a read still waiting then is ended by the
// service under a CallsDeadline). Not safe for concurrent use; one reader
// lives for one snapshot build.
class AXSnapshotReader final : public AttributeSource {
  public:
    struct Deadline {
        platform::Clock& clock;
        platform::Clock::Duration at;
    };

    // At most this many children of one element are asked for: an outline
    // shows no more elements than this (TreeRenderer::elementLimit), and an
    // application may list millions.
    static constexpr std::size_t mostChildren = 1200;

    explicit AXSnapshotReader(platform::Accessibility& ax,
                              std::optional<Deadline> deadline = std::nullopt);
    ~AXSnapshotReader() override;
    AXSnapshotReader(const AXSnapshotReader&) = delete;
    AXSnapshotReader& operator=(const AXSnapshotReader&) = delete;

    // The memo. `attribute` is the one place that asks the service for values.
    SharedValue attribute(const platform::Element& element, const std::string& name) override;
    std::vector<std::string> actionNames(const platform::Element& element) override;

    // A text attribute: trimmed string (absent when blank) or a URL's absolute string.
    std::optional<std::string> stringAttribute(const platform::Element& element,
                                               const std::string& name);
    std::vector<std::string> actions(const platform::Element& element) {
        return actionNames(element);
    }
    std::optional<Rect> absoluteFrame(const platform::Element& element);
    // The element's children as a list of elements; empty when missing or not a list.
    std::vector<platform::Element> children(const platform::Element& element);

    // State words in fixed order: "selected", "expanded", "disabled", and
    // "settable" for the seven roles whose value may be settable.
    std::vector<std::string> traitsFor(const platform::Element& element, const std::string& role);
    // Whether a text-like element hides what it holds (a password or code field).
    bool isSecureTextElement(const platform::Element& element, const std::string& role);
    // Up to `limit` distinct texts of static texts and links in the subtree,
    // depth first, each on one line and cut at 80 characters (plus "...").
    std::vector<std::string> descendantTextSnippets(const platform::Element& element,
                                                    std::size_t limit, int maxDepth);
    // Whether the subtree holds nothing but inert text (and at least one text)
    // within `maxDepth` levels.
    bool isPlainTextSubtree(const platform::Element& element, int maxDepth);
    // The children the walk visits: for a table, list, outline or browser
    // with rows, at most 20 rows, preferring those visible in its frame;
    // otherwise the children.
    std::vector<platform::Element> primaryChildren(const platform::Element& element,
                                                   const std::string& role,
                                                   const Rect& windowBounds);
    // The rows, in order, whose frame intersects the parent's frame.
    std::vector<platform::Element> visibleRows(const std::vector<platform::Element>& rows,
                                               const Rect& parentFrame, const Rect& windowBounds);
    // The text of a row or cell: its snippets joined by spaces.
    std::optional<std::string> rowTextSummary(const platform::Element& element,
                                              const std::string& role);

    // Whether the deadline has passed (and so reads are no longer asked).
    bool outOfTime();
    // How many reads the application did not answer (as opposed to facts it
    // does not have): the outline may lack what they would have shown.
    std::int64_t unansweredReads() const { return unansweredReads_; }

  private:
    struct ElementCache;
    ElementCache& cacheFor(const platform::Element& element);
    void noteError(platform::AXError error);
    SharedValue readChildren(const platform::Element& element, platform::AXError* error);
    bool isValueSettable(const platform::Element& element);

    platform::Accessibility& ax_;
    std::optional<Deadline> deadline_;
    bool outOfTime_ = false;
    std::int64_t unansweredReads_ = 0;
    // Per-element memos by the element's hash; unequal elements that collide
    // share a bucket and keep their own memo.
    std::unordered_map<std::size_t, std::vector<std::unique_ptr<ElementCache>>> elementsByHash_;
};

} // namespace orvik::app
