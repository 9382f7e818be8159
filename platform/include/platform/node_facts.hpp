#pragma once

#include "platform/element.hpp"
#include "platform/geometry.hpp"
#include "platform/value.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvik::platform {

// One fact of an element that a node read can ask for. Several are asked at
// once as a NodeFactSet, so that a backend can fetch them together.
enum class NodeFact : std::uint16_t {
    role = 1u << 0,
    subrole = 1u << 1,
    roleDescription = 1u << 2,
    title = 1u << 3,
    description = 1u << 4,
    value = 1u << 5,
    // Whether the value can be set.
    valueSettable = 1u << 6,
    placeholderValue = 1u << 7,
    placeholder = 1u << 8,
    url = 1u << 9,
    // Position and size in global coordinates.
    frame = 1u << 10,
    actions = 1u << 11,
    children = 1u << 12,
    rows = 1u << 13,
    // Selected, expanded and disabled.
    states = 1u << 14,
};

class NodeFactSet {
  public:
    constexpr NodeFactSet() = default;
    constexpr NodeFactSet(NodeFact fact) : bits_(static_cast<std::uint16_t>(fact)) {}

    constexpr bool contains(NodeFact fact) const {
        return (bits_ & static_cast<std::uint16_t>(fact)) != 0;
    }
    constexpr bool containsAll(NodeFactSet other) const {
        return (bits_ & other.bits_) == other.bits_;
    }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr NodeFactSet& operator|=(NodeFactSet other) {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr NodeFactSet without(NodeFactSet other) const {
        NodeFactSet rest;
        rest.bits_ = static_cast<std::uint16_t>(bits_ & ~other.bits_);
        return rest;
    }
    friend constexpr NodeFactSet operator|(NodeFactSet a, NodeFactSet b) { return a |= b; }
    friend constexpr bool operator==(NodeFactSet, NodeFactSet) = default;

  private:
    std::uint16_t bits_ = 0;
};

constexpr NodeFactSet operator|(NodeFact a, NodeFact b) {
    return NodeFactSet(a) | b;
}

// States of an element that an outline reports, as flags.
enum class NodeState : std::uint8_t {
    selected = 1u << 0,
    expanded = 1u << 1,
    disabled = 1u << 2,
};

class NodeStates {
  public:
    constexpr bool has(NodeState state) const {
        return (bits_ & static_cast<std::uint8_t>(state)) != 0;
    }
    constexpr void add(NodeState state) {
        bits_ = static_cast<std::uint8_t>(bits_ | static_cast<std::uint8_t>(state));
    }
    friend constexpr bool operator==(NodeStates, NodeStates) = default;

  private:
    std::uint8_t bits_ = 0;
};

// What is known of one element: the facts asked so far, each as the service
// answered it. A fact that was asked and could not be read stays empty (or
// false); `asked` tells it apart from one never asked. Texts keep the
// service's type (a string or a URL), so that readers apply their own rules.
struct NodeFacts {
    NodeFactSet asked;
    std::optional<Value> role;
    std::optional<Value> subrole;
    std::optional<Value> roleDescription;
    std::optional<Value> title;
    std::optional<Value> description;
    std::optional<Value> value;
    bool valueSettable = false;
    std::optional<Value> placeholderValue;
    std::optional<Value> placeholder;
    std::optional<Value> url;
    std::optional<Rect> frame;
    std::vector<std::string> actions;
    std::vector<Element> children;
    // Absent when the element has no rows attribute or it is not a list.
    std::optional<std::vector<Element>> rows;
    NodeStates states;

    // The value of a text-valued fact (role, subrole, roleDescription, title,
    // description, value, placeholderValue, placeholder, url); null for the others.
    const std::optional<Value>* text(NodeFact fact) const;
    std::optional<Value>* text(NodeFact fact) {
        return const_cast<std::optional<Value>*>(std::as_const(*this).text(fact));
    }
};

inline const std::optional<Value>* NodeFacts::text(NodeFact fact) const {
    switch (fact) {
    case NodeFact::role:
        return &role;
    case NodeFact::subrole:
        return &subrole;
    case NodeFact::roleDescription:
        return &roleDescription;
    case NodeFact::title:
        return &title;
    case NodeFact::description:
        return &description;
    case NodeFact::value:
        return &value;
    case NodeFact::placeholderValue:
        return &placeholderValue;
    case NodeFact::placeholder:
        return &placeholder;
    case NodeFact::url:
        return &url;
    default:
        return nullptr;
    }
}

} // namespace orvik::platform
