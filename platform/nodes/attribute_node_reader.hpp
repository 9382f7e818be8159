#pragma once

#include "platform/accessibility.hpp"
#include "platform/node_reader.hpp"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace orvik::platform {

// A node reader over the service's per-attribute calls, for a backend that
// has no faster way to read an element. Beyond NodeReader's rules: an element
// is asked for its attribute names once, before its first attribute, and an
// attribute it does not list is never asked (all are, when the names cannot
// be read); the size is asked only when the position was a point; a failed
// read of any kind is remembered as missing.
class AttributeNodeReader final : public NodeReader {
  public:
    AttributeNodeReader(Accessibility& ax, NodeReadLimits limits);

    const NodeFacts& read(const Element& element, NodeFactSet wanted) override;
    bool outOfTime() override;
    std::int64_t unansweredReads() const override { return unansweredReads_; }

  private:
    struct ElementMemo {
        NodeFacts facts;
        bool loadedAttributeNames = false;
        // Absent when the element did not list its attributes.
        std::optional<std::unordered_set<std::string>> advertised;
    };

    void ask(const Element& element, ElementMemo& memo, NodeFact fact);
    // Whether the element lists the attribute (or lists none); asks the names once.
    bool advertises(const Element& element, ElementMemo& memo, const char* name);
    // One attribute's value; nothing on any failure or when not advertised.
    std::optional<Value> attribute(const Element& element, ElementMemo& memo, const char* name);
    void noteError(AXError error);

    Accessibility& ax_;
    NodeReadLimits limits_;
    bool outOfTime_ = false;
    std::int64_t unansweredReads_ = 0;
    std::unordered_map<Element, std::unique_ptr<ElementMemo>, ElementHash> memos_;
};

} // namespace orvik::platform
