#pragma once

#include "desktop/hostile_peer/screen_rect.hpp"

#include <atspi/atspi-constants.h>

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::hostile_peer {

// Objects are numbered: the application's root, its frame, then the objects
// below the frame, whose layout the shape decides.
using NodeId = std::uint64_t;
inline constexpr NodeId rootNode = 0;
inline constexpr NodeId frameNode = 1;
inline constexpr NodeId firstInnerNode = 2;

// The layout of the objects below the frame, as named on the command line
// (flat, cycle, wide:N, chain:N, lattice:W:D, names:BYTES, actions, text:BYTES).
struct Shape {
    enum class Kind { windowless, flat, cycle, wide, chain, lattice, names, actions, text };
    Kind kind = Kind::windowless;
    std::uint64_t size = 0;  // N, W or BYTES
    std::uint64_t depth = 0; // D of a lattice

    static std::optional<Shape> parse(std::string_view text);
};

// The AT-SPI state bits of an object, in the two 32-bit words GetState answers.
using StateWords = std::array<std::uint32_t, 2>;

// The scripted accessible tree: every fact of every object, computed from its
// number and the shape, so that even a frame with a hundred thousand children
// costs nothing per child.
class Tree {
  public:
    // `windowRole` is the role of the object that stands for the window: a
    // frame, or a filler as Qt gives a window made of a plain widget.
    Tree(std::string applicationName, Shape shape, AtspiRole windowRole = ATSPI_ROLE_FRAME);

    bool hasWindow() const { return shape_.kind != Shape::Kind::windowless; }
    const std::string& applicationName() const { return applicationName_; }
    bool contains(NodeId node) const;

    std::uint64_t childCount(NodeId node) const;
    // The child at `index`, which must be below childCount(node).
    NodeId child(NodeId node, std::uint64_t index) const;
    // Absent for the root, whose parent is the registry's desktop.
    std::optional<NodeId> parent(NodeId node) const;
    std::uint64_t indexInParent(NodeId node) const;

    AtspiRole role(NodeId node) const;
    std::string name(NodeId node) const;
    std::string description(NodeId node) const;
    StateWords states(NodeId node) const;
    std::vector<std::string> interfaces(NodeId node) const;
    std::map<std::string, std::string> attributes(NodeId node) const;
    // Where the object lies when the window is at `window`: the frame is
    // the whole window, the objects below it lie in its client area.
    ScreenRect extents(NodeId node, const WindowPlace& window) const;

    std::int32_t actionCount(NodeId node) const;
    // The name and description of action `index`, below actionCount(node).
    std::string actionName(NodeId node, std::int32_t index) const;
    std::string actionDescription(NodeId node, std::int32_t index) const;
    // Whether GetActions (all actions in one answer) is answered.
    bool listsActions(NodeId node) const;

    // The length of the object's text; absent when it has none.
    std::optional<std::uint64_t> textLength(NodeId node) const;
    // Characters [start, end) of the object's text, both within its length.
    std::string text(NodeId node, std::uint64_t start, std::uint64_t end) const;

  private:
    bool isButton(NodeId node) const { return role(node) == ATSPI_ROLE_PUSH_BUTTON; }
    bool isEntry(NodeId node) const { return role(node) == ATSPI_ROLE_ENTRY; }
    std::uint64_t innerCount() const;
    // The first panel of layer `layer` of a lattice.
    NodeId layerStart(std::uint64_t layer) const;

    std::string applicationName_;
    Shape shape_;
    AtspiRole windowRole_;
};

} // namespace orvik::hostile_peer
