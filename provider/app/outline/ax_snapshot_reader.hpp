#pragma once

#include "common/geometry.hpp"
#include "platform/accessibility.hpp"
#include "platform/clock.hpp"
#include "platform/node_reader.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <vector>

namespace orvik::app {

// The accessibility reads of one snapshot. Elements' facts come from the
// backend's node reader, which asks each fact of each element at most once
// and remembers failures as missing; on top of it this offers the typed
// readers and tree probes the outline walk needs. Every operation is total:
// a fact that could not be read is absent, an empty list or false. With a
// deadline, nothing more is asked once it has passed (a read still waiting
// then is ended by the service under a CallsDeadline). Not safe for
// concurrent use; one reader lives for one snapshot build.
class AXSnapshotReader final {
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

    // What is known of the element once `wanted` has been asked.
    const platform::NodeFacts& facts(const platform::Element& element,
                                     platform::NodeFactSet wanted);
    // Asks each request's facts together, where the backend can.
    void readAll(std::span<const platform::NodeRequest> requests);
    // Asks the roles of `elements`, then of each the facts `following` names
    // for its role, both steps together where the backend can.
    void readAllByRole(std::span<const platform::Element> elements,
                       const std::function<platform::NodeFactSet(const std::string&)>& following);

    // A text fact: trimmed string (absent when blank) or a URL's absolute string.
    std::optional<std::string> text(const platform::Element& element, platform::NodeFact fact);
    // The role, ax_role::unknown when the element reports none.
    std::string role(const platform::Element& element);
    // The role among facts read, as role() answers it.
    static std::string roleIn(const platform::NodeFacts& facts);
    std::vector<std::string> actions(const platform::Element& element);
    std::optional<Rect> absoluteFrame(const platform::Element& element);
    // The element's children; empty when missing.
    std::vector<platform::Element> children(const platform::Element& element);

    // State words in fixed order: "selected", "expanded", "disabled", and
    // "settable" for the seven roles whose value may be settable.
    std::vector<std::string> traitsFor(const platform::Element& element, const std::string& role);
    // The facts traitsFor reads of an element of `role`.
    static platform::NodeFactSet traitFacts(const std::string& role);
    // Whether a text-like element hides what it holds (a password or code field).
    bool isSecureTextElement(const platform::Element& element, const std::string& role);
    // The facts isSecureTextElement reads of an element of `role`.
    static platform::NodeFactSet secureTextFacts(const std::string& role);
    // The placeholder: its value, else the placeholder attribute.
    std::optional<std::string> placeholder(const platform::Element& element);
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
    // The facts primaryChildren reads of an element of `role`, before any of its rows.
    static platform::NodeFactSet primaryChildrenFacts(const std::string& role);
    // The first `limit` rows, in order, whose frame intersects the parent's
    // frame; rows past them are not asked.
    std::vector<platform::Element> visibleRows(const std::vector<platform::Element>& rows,
                                               const Rect& parentFrame, const Rect& windowBounds,
                                               std::size_t limit);
    // The text of a row or cell: its snippets joined by spaces.
    std::optional<std::string> rowTextSummary(const platform::Element& element,
                                              const std::string& role);

    // Whether the deadline has passed (and so reads are no longer asked).
    bool outOfTime() { return nodes_->outOfTime(); }
    // How many reads the application did not answer (as opposed to facts it
    // does not have): the outline may lack what they would have shown.
    std::int64_t unansweredReads() const { return nodes_->unansweredReads(); }

  private:
    using ElementSet = std::unordered_set<platform::Element, platform::ElementHash>;
    // A snippet search over the elements read so far: the snippets found in
    // order, and the unread elements it reached before its limit.
    struct SnippetSearch {
        std::vector<std::string> snippets;
        std::vector<platform::Element> unread;
    };
    SnippetSearch searchSnippets(const platform::Element& element, std::size_t limit, int maxDepth,
                                 const ElementSet& read);

    std::unique_ptr<platform::NodeReader> nodes_;
};

} // namespace orvik::app
