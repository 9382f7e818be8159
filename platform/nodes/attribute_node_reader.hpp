#pragma once

#include "platform/accessibility.hpp"
#include "platform/attribute_calls.hpp"
#include "platform/node_reader.hpp"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace orvik::platform {

// What a node reader over the service's per-attribute calls knows, and the
// reads that add to it, for a backend that has no faster way to read an
// element. Beyond NodeReader's rules: an element is asked for its attribute
// names once, before its first attribute, and an attribute it does not list
// is never asked (all are, when the names cannot be read); the size is asked
// only when the position was a point; a failed read of any kind is
// remembered as missing. The calls are passed to each read, so that a
// backend can make them from where it stands (its own thread, say).
class AttributeNodeMemo {
  public:
    explicit AttributeNodeMemo(NodeReadLimits limits) : limits_(limits) {}

    const NodeFacts& read(AttributeCalls& calls, const Element& element, NodeFactSet wanted);
    // What is known of the element when every fact of `wanted` has been
    // asked, or nothing more may be asked; null when a read would ask.
    const NodeFacts* answered(const Element& element, NodeFactSet wanted);
    // The facts of the element asked so far.
    NodeFactSet asked(const Element& element) const;
    bool outOfTime();
    std::int64_t unansweredReads() const { return unansweredReads_; }

  private:
    struct ElementMemo {
        NodeFacts facts;
        bool loadedAttributeNames = false;
        // Absent when the element did not list its attributes.
        std::optional<std::unordered_set<std::string>> advertised;
    };

    void ask(AttributeCalls& calls, const Element& element, ElementMemo& memo, NodeFact fact);
    // Counts as asked the text facts of `wanted` whose attribute the element's
    // listed names leave out: reading them would ask nothing and find none, so
    // a backend that reads from elsewhere need not be entered for them.
    void settleUnlisted(ElementMemo& memo, NodeFactSet wanted);
    // Whether the element lists the attribute (or lists none); asks the names once.
    bool advertises(AttributeCalls& calls, const Element& element, ElementMemo& memo,
                    const char* name);
    // One attribute's value; nothing on any failure or when not advertised.
    std::optional<Value> attribute(AttributeCalls& calls, const Element& element, ElementMemo& memo,
                                   const char* name);
    void noteError(AXError error);

    NodeReadLimits limits_;
    bool outOfTime_ = false;
    std::int64_t unansweredReads_ = 0;
    std::unordered_map<Element, std::unique_ptr<ElementMemo>, ElementHash> memos_;
};

// A node reader that makes the service's per-attribute calls one by one.
class AttributeNodeReader final : public NodeReader {
  public:
    AttributeNodeReader(AttributeCalls& calls, NodeReadLimits limits)
        : calls_(calls), memo_(limits) {}

    const NodeFacts& read(const Element& element, NodeFactSet wanted) override {
        return memo_.read(calls_, element, wanted);
    }
    bool outOfTime() override { return memo_.outOfTime(); }
    std::int64_t unansweredReads() const override { return memo_.unansweredReads(); }

  private:
    AttributeCalls& calls_;
    AttributeNodeMemo memo_;
};

} // namespace orvik::platform
