#include "nodes/attribute_node_reader.hpp"

#include "common/ax_names.hpp"

#include <array>

namespace orvik::platform {

namespace {

// The order in which facts are asked when several are wanted at once.
constexpr std::array factOrder = {
    NodeFact::role,        NodeFact::children,        NodeFact::rows,
    NodeFact::frame,       NodeFact::roleDescription, NodeFact::title,
    NodeFact::description, NodeFact::subrole,         NodeFact::value,
    NodeFact::url,         NodeFact::actions,         NodeFact::placeholderValue,
    NodeFact::placeholder, NodeFact::states,          NodeFact::valueSettable,
};

// The attribute behind each text-valued fact.
const char* textAttribute(NodeFact fact) {
    switch (fact) {
    case NodeFact::role:
        return ax_attribute::role;
    case NodeFact::subrole:
        return ax_attribute::subrole;
    case NodeFact::roleDescription:
        return ax_attribute::roleDescription;
    case NodeFact::title:
        return ax_attribute::title;
    case NodeFact::description:
        return ax_attribute::description;
    case NodeFact::value:
        return ax_attribute::value;
    case NodeFact::placeholderValue:
        return ax_attribute::placeholderValue;
    case NodeFact::placeholder:
        return ax_attribute::placeholder;
    case NodeFact::url:
        return ax_attribute::url;
    default:
        return nullptr;
    }
}

bool isTrue(const std::optional<Value>& value) {
    return value && value->boolean() && *value->boolean();
}

bool isFalse(const std::optional<Value>& value) {
    return value && value->boolean() && !*value->boolean();
}

} // namespace

bool AttributeNodeMemo::outOfTime() {
    if (!outOfTime_ && limits_.clock && limits_.deadline)
        outOfTime_ = limits_.clock->now() >= *limits_.deadline;
    return outOfTime_;
}

void AttributeNodeMemo::noteError(AXError error) {
    // No answer, or an element gone between being listed and being read:
    // unlike a fact the element lacks, either may hide something.
    if (error == AXError::cannotComplete || error == AXError::invalidUIElement)
        ++unansweredReads_;
}

const NodeFacts& AttributeNodeMemo::read(AttributeCalls& calls, const Element& element,
                                         NodeFactSet wanted) {
    auto& slot = memos_[element];
    if (!slot)
        slot = std::make_unique<ElementMemo>();
    auto& memo = *slot;
    for (const auto fact : factOrder) {
        if (!wanted.contains(fact) || memo.facts.asked.contains(fact))
            continue;
        // Past the deadline nothing is asked, and what is not known stays so.
        if (outOfTime())
            break;
        ask(calls, element, memo, fact);
        memo.facts.asked |= fact;
    }
    return memo.facts;
}

const NodeFacts* AttributeNodeMemo::answered(const Element& element, NodeFactSet wanted) {
    const auto found = memos_.find(element);
    if (found != memos_.end()) {
        auto& memo = *found->second;
        settleUnlisted(memo, wanted);
        if (memo.facts.asked.containsAll(wanted))
            return &memo.facts;
    }
    if (!outOfTime())
        return nullptr;
    auto& slot = memos_[element];
    if (!slot)
        slot = std::make_unique<ElementMemo>();
    return &slot->facts;
}

void AttributeNodeMemo::settleUnlisted(ElementMemo& memo, NodeFactSet wanted) {
    if (!memo.advertised)
        return;
    for (const auto fact : factOrder) {
        if (!wanted.contains(fact) || memo.facts.asked.contains(fact))
            continue;
        if (const char* name = textAttribute(fact); name && !memo.advertised->contains(name))
            memo.facts.asked |= fact;
    }
}

NodeFactSet AttributeNodeMemo::asked(const Element& element) const {
    const auto found = memos_.find(element);
    return found == memos_.end() ? NodeFactSet{} : found->second->facts.asked;
}

bool AttributeNodeMemo::advertises(AttributeCalls& calls, const Element& element, ElementMemo& memo,
                                   const char* name) {
    // A fact of several reads may meet the deadline between them.
    if (outOfTime())
        return false;
    if (!memo.loadedAttributeNames) {
        memo.loadedAttributeNames = true;
        auto names = calls.attributeNames(element);
        if (names.succeeded())
            memo.advertised.emplace(names.value()->begin(), names.value()->end());
    }
    return !memo.advertised || memo.advertised->contains(name);
}

std::optional<Value> AttributeNodeMemo::attribute(AttributeCalls& calls, const Element& element,
                                                  ElementMemo& memo, const char* name) {
    if (!advertises(calls, element, memo, name))
        return std::nullopt;
    auto result = calls.attributeValue(element, name);
    noteError(result.error());
    if (!result.succeeded())
        return std::nullopt;
    return *std::move(result).value();
}

void AttributeNodeMemo::ask(AttributeCalls& calls, const Element& element, ElementMemo& memo,
                            NodeFact fact) {
    auto& facts = memo.facts;
    if (auto* text = facts.text(fact)) {
        *text = attribute(calls, element, memo, textAttribute(fact));
        return;
    }
    switch (fact) {
    case NodeFact::frame: {
        const auto position = attribute(calls, element, memo, ax_attribute::position);
        if (!position || !position->get<Point>())
            return;
        const auto size = attribute(calls, element, memo, ax_attribute::size);
        if (!size || !size->get<Size>())
            return;
        const auto& origin = *position->get<Point>();
        const auto& extent = *size->get<Size>();
        facts.frame = Rect{origin.x, origin.y, extent.width, extent.height};
        return;
    }
    case NodeFact::children: {
        // Read only as far as a reader can use: an application may list millions.
        if (!advertises(calls, element, memo, ax_attribute::children))
            return;
        auto result =
            calls.attributeValues(element, ax_attribute::children, 0, limits_.mostChildren);
        noteError(result.error());
        if (result.succeeded())
            facts.children = *std::move(result).value();
        return;
    }
    case NodeFact::rows: {
        // Moved, not copied: a view may list tens of thousands.
        auto rows = attribute(calls, element, memo, ax_attribute::rows);
        if (auto* listed = rows ? std::get_if<std::vector<Element>>(&rows->variant) : nullptr)
            facts.rows = std::move(*listed);
        return;
    }
    case NodeFact::actions: {
        auto result = calls.actionNames(element);
        noteError(result.error());
        if (result.succeeded())
            facts.actions = *std::move(result).value();
        return;
    }
    case NodeFact::states:
        if (isTrue(attribute(calls, element, memo, ax_attribute::selected)))
            facts.states.add(NodeState::selected);
        if (isTrue(attribute(calls, element, memo, ax_attribute::expanded)))
            facts.states.add(NodeState::expanded);
        if (isFalse(attribute(calls, element, memo, ax_attribute::enabled)))
            facts.states.add(NodeState::disabled);
        return;
    case NodeFact::valueSettable: {
        auto answer = calls.isAttributeSettable(element, ax_attribute::value);
        facts.valueSettable = answer.succeeded() && *answer.value();
        return;
    }
    default:
        return;
    }
}

} // namespace orvik::platform
