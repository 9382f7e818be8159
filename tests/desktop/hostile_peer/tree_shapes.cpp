#include "desktop/hostile_peer/tree_shapes.hpp"

#include "desktop/hostile_peer/generated_text.hpp"

#include <charconv>
#include <limits>

namespace orvik::hostile_peer {

namespace {

// Limits that keep every answer within what a D-Bus message can carry.
constexpr std::uint64_t mostObjects = 10'000'000;
constexpr std::uint64_t mostTextBytes = 64ull << 20;
constexpr std::size_t hugeActionBytes = 1u << 20;
constexpr std::string_view flatButtonNames[] = {"One", "Two", "Three"};
constexpr std::string_view flatText = "hello";
constexpr std::uint64_t namedButtons = 5;
// Controls lie on a grid of cells of this size inside the window.
constexpr int cellWidth = 80;
constexpr int cellHeight = 30;

std::optional<std::uint64_t> number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

StateWords stateWords(std::initializer_list<AtspiStateType> states) {
    StateWords words{};
    for (const AtspiStateType state : states) {
        words[state / 32] |= 1u << (state % 32);
    }
    return words;
}

} // namespace

std::optional<Shape> Shape::parse(std::string_view text) {
    const auto colon = text.find(':');
    const std::string_view kind = text.substr(0, colon);
    const std::string_view rest = colon == std::string_view::npos ? "" : text.substr(colon + 1);
    const bool hasNumbers = colon != std::string_view::npos;
    const auto one = [&](Kind shapeKind, std::uint64_t limit) -> std::optional<Shape> {
        const auto size = hasNumbers ? number(rest) : std::nullopt;
        return size && *size <= limit ? std::optional(Shape{shapeKind, *size, 0}) : std::nullopt;
    };
    if (kind == "flat" || kind == "cycle" || kind == "actions") {
        if (hasNumbers) {
            return std::nullopt;
        }
        return Shape{kind == "flat" ? Kind::flat : kind == "cycle" ? Kind::cycle : Kind::actions};
    }
    if (kind == "wide") {
        return one(Kind::wide, mostObjects);
    }
    if (kind == "chain") {
        return one(Kind::chain, mostObjects);
    }
    if (kind == "names") {
        return one(Kind::names, mostTextBytes);
    }
    if (kind == "text") {
        return one(Kind::text, std::min<std::uint64_t>(mostTextBytes,
                                                       std::numeric_limits<std::int32_t>::max()));
    }
    if (kind == "lattice" && hasNumbers) {
        const auto second = rest.find(':');
        const auto width = number(rest.substr(0, second));
        const auto depth =
            second == std::string_view::npos ? std::nullopt : number(rest.substr(second + 1));
        if (!width || !depth || *width == 0 || *depth == 0 || *width > mostObjects ||
            *depth > mostObjects / *width) {
            return std::nullopt;
        }
        return Shape{Kind::lattice, *width, *depth};
    }
    return std::nullopt;
}

Tree::Tree(std::string applicationName, Shape shape, AtspiRole windowRole)
    : applicationName_(std::move(applicationName)), shape_(shape), windowRole_(windowRole) {}

std::uint64_t Tree::innerCount() const {
    switch (shape_.kind) {
    case Shape::Kind::windowless:
        return 0;
    case Shape::Kind::flat:
        return std::size(flatButtonNames) + 1;
    case Shape::Kind::cycle:
        return 2;
    case Shape::Kind::wide:
        return shape_.size;
    case Shape::Kind::chain:
        return shape_.size + 1;
    case Shape::Kind::lattice:
        return shape_.size * shape_.depth;
    case Shape::Kind::names:
        return namedButtons + 1;
    case Shape::Kind::actions:
    case Shape::Kind::text:
        return 1;
    }
    return 0;
}

bool Tree::contains(NodeId node) const {
    return node == rootNode || (hasWindow() && node < firstInnerNode + innerCount());
}

NodeId Tree::layerStart(std::uint64_t layer) const {
    return firstInnerNode + layer * shape_.size;
}

std::uint64_t Tree::childCount(NodeId node) const {
    if (node == rootNode) {
        return hasWindow() ? 1 : 0;
    }
    const NodeId last = firstInnerNode + innerCount() - 1;
    switch (shape_.kind) {
    case Shape::Kind::cycle:
        // The frame holds the panel, the panel itself and a button, the button the frame.
        return node == firstInnerNode ? 2 : 1;
    case Shape::Kind::chain:
        return node < last ? 1 : 0;
    case Shape::Kind::lattice:
        return node == frameNode || node < layerStart(shape_.depth - 1) ? shape_.size : 0;
    default:
        return node == frameNode ? innerCount() : 0;
    }
}

NodeId Tree::child(NodeId node, std::uint64_t index) const {
    if (node == rootNode) {
        return frameNode;
    }
    switch (shape_.kind) {
    case Shape::Kind::cycle:
        if (node == firstInnerNode) {
            return firstInnerNode + index;
        }
        return node == frameNode ? firstInnerNode : frameNode;
    case Shape::Kind::chain:
        return node + 1;
    case Shape::Kind::lattice: {
        const std::uint64_t layer =
            node == frameNode ? 0 : (node - firstInnerNode) / shape_.size + 1;
        return layerStart(layer) + index;
    }
    default:
        return firstInnerNode + index;
    }
}

std::optional<NodeId> Tree::parent(NodeId node) const {
    if (node == rootNode) {
        return std::nullopt;
    }
    if (node == frameNode) {
        return rootNode;
    }
    switch (shape_.kind) {
    case Shape::Kind::cycle:
        return node == firstInnerNode ? frameNode : firstInnerNode;
    case Shape::Kind::chain:
        return node - 1;
    case Shape::Kind::lattice:
        // Every panel of the layer above holds it; the one in its column answers.
        return node < layerStart(1) ? frameNode : node - shape_.size;
    default:
        return frameNode;
    }
}

std::uint64_t Tree::indexInParent(NodeId node) const {
    if (node < firstInnerNode) {
        return 0;
    }
    switch (shape_.kind) {
    case Shape::Kind::cycle:
        return node - firstInnerNode;
    case Shape::Kind::chain:
        return 0;
    case Shape::Kind::lattice:
        return (node - firstInnerNode) % shape_.size;
    default:
        return node - firstInnerNode;
    }
}

AtspiRole Tree::role(NodeId node) const {
    if (node == rootNode) {
        return ATSPI_ROLE_APPLICATION;
    }
    if (node == frameNode) {
        return windowRole_;
    }
    const std::uint64_t inner = node - firstInnerNode;
    switch (shape_.kind) {
    case Shape::Kind::flat:
        return inner < std::size(flatButtonNames) ? ATSPI_ROLE_PUSH_BUTTON : ATSPI_ROLE_ENTRY;
    case Shape::Kind::cycle:
        return inner == 0 ? ATSPI_ROLE_PANEL : ATSPI_ROLE_PUSH_BUTTON;
    case Shape::Kind::chain:
        return inner < shape_.size ? ATSPI_ROLE_PANEL : ATSPI_ROLE_PUSH_BUTTON;
    case Shape::Kind::lattice:
        return ATSPI_ROLE_PANEL;
    case Shape::Kind::names:
        return inner < namedButtons ? ATSPI_ROLE_PUSH_BUTTON : ATSPI_ROLE_LABEL;
    case Shape::Kind::text:
        return ATSPI_ROLE_ENTRY;
    default:
        return ATSPI_ROLE_PUSH_BUTTON;
    }
}

std::string Tree::name(NodeId node) const {
    if (node < firstInnerNode) {
        return applicationName_;
    }
    const std::uint64_t inner = node - firstInnerNode;
    const std::string number = std::to_string(inner);
    switch (shape_.kind) {
    case Shape::Kind::flat:
        return inner < std::size(flatButtonNames) ? std::string(flatButtonNames[inner])
                                                  : "Greeting";
    case Shape::Kind::cycle:
        return inner == 0 ? "Loop" : "Inside";
    case Shape::Kind::wide:
        return "Button " + number;
    case Shape::Kind::chain:
        return inner < shape_.size ? "Panel " + std::to_string(inner + 1) : "Bottom";
    case Shape::Kind::lattice:
        return "Panel " + std::to_string(inner / shape_.size) + "." +
               std::to_string(inner % shape_.size);
    case Shape::Kind::names:
        return inner < namedButtons
                   ? repeatedToLength("Button " + number + " größer Ünïcode Wörter ", shape_.size)
                   : "Described";
    case Shape::Kind::actions:
        return "Many";
    case Shape::Kind::text:
        return "Document";
    case Shape::Kind::windowless:
        break;
    }
    return {};
}

std::string Tree::description(NodeId node) const {
    if (shape_.kind == Shape::Kind::names && role(node) == ATSPI_ROLE_LABEL) {
        return repeatedToLength("Eine sehr lange Beschreibung des Etiketts ", shape_.size);
    }
    return {};
}

StateWords Tree::states(NodeId node) const {
    if (node == frameNode) {
        return stateWords({ATSPI_STATE_ACTIVE, ATSPI_STATE_SHOWING, ATSPI_STATE_VISIBLE,
                           ATSPI_STATE_ENABLED, ATSPI_STATE_SENSITIVE});
    }
    switch (role(node)) {
    case ATSPI_ROLE_APPLICATION:
        return {};
    case ATSPI_ROLE_PUSH_BUTTON:
        return stateWords({ATSPI_STATE_SHOWING, ATSPI_STATE_VISIBLE, ATSPI_STATE_ENABLED,
                           ATSPI_STATE_SENSITIVE, ATSPI_STATE_FOCUSABLE});
    case ATSPI_ROLE_ENTRY:
        return stateWords(
            {ATSPI_STATE_SHOWING, ATSPI_STATE_VISIBLE, ATSPI_STATE_ENABLED, ATSPI_STATE_SENSITIVE,
             ATSPI_STATE_EDITABLE, ATSPI_STATE_FOCUSABLE, ATSPI_STATE_FOCUSED,
             shape_.kind == Shape::Kind::text ? ATSPI_STATE_MULTI_LINE : ATSPI_STATE_SINGLE_LINE});
    default:
        return stateWords(
            {ATSPI_STATE_SHOWING, ATSPI_STATE_VISIBLE, ATSPI_STATE_ENABLED, ATSPI_STATE_SENSITIVE});
    }
}

std::vector<std::string> Tree::interfaces(NodeId node) const {
    if (node == rootNode) {
        return {"org.a11y.atspi.Accessible", "org.a11y.atspi.Application"};
    }
    std::vector<std::string> names{"org.a11y.atspi.Accessible", "org.a11y.atspi.Component"};
    if (isButton(node)) {
        names.emplace_back("org.a11y.atspi.Action");
    }
    if (isEntry(node)) {
        names.emplace_back("org.a11y.atspi.Text");
    }
    return names;
}

std::map<std::string, std::string> Tree::attributes(NodeId node) const {
    std::map<std::string, std::string> attributes{{"toolkit", "orvik-hostile"}};
    if (isEntry(node)) {
        attributes.emplace("placeholder-text", "Type here");
    }
    return attributes;
}

ScreenRect Tree::extents(NodeId node, const WindowPlace& place) const {
    if (node == frameNode) {
        return place.frame;
    }
    const AtspiRole kind = role(node);
    const ScreenRect& window = place.client;
    if (kind == ATSPI_ROLE_PANEL) {
        return window;
    }
    if (kind == ATSPI_ROLE_APPLICATION) {
        return {};
    }
    // Controls take the cells of the grid in turn, starting over when it is full.
    const std::uint64_t columns = std::max(1, window.width / cellWidth);
    const std::uint64_t rows = std::max(1, window.height / cellHeight);
    const std::uint64_t cell = (node - firstInnerNode) % (columns * rows);
    return {window.x + static_cast<int>(cell % columns) * cellWidth,
            window.y + static_cast<int>(cell / columns) * cellHeight, cellWidth, cellHeight};
}

std::int32_t Tree::actionCount(NodeId node) const {
    if (!isButton(node)) {
        return 0;
    }
    return shape_.kind == Shape::Kind::actions ? std::numeric_limits<std::int32_t>::max() : 1;
}

std::string Tree::actionName(NodeId, std::int32_t index) const {
    if (shape_.kind == Shape::Kind::actions) {
        return repeatedToLength("action " + std::to_string(index) + " ", hugeActionBytes);
    }
    return "click";
}

std::string Tree::actionDescription(NodeId, std::int32_t index) const {
    if (shape_.kind == Shape::Kind::actions) {
        return repeatedToLength("does thing " + std::to_string(index) + " ", hugeActionBytes);
    }
    return "Clicks the button";
}

bool Tree::listsActions(NodeId node) const {
    return isButton(node) && shape_.kind != Shape::Kind::actions;
}

std::optional<std::uint64_t> Tree::textLength(NodeId node) const {
    if (!isEntry(node)) {
        return std::nullopt;
    }
    return shape_.kind == Shape::Kind::text ? shape_.size : flatText.size();
}

std::string Tree::text(NodeId, std::uint64_t start, std::uint64_t end) const {
    if (shape_.kind == Shape::Kind::text) {
        return multiLineSlice(start, end);
    }
    return std::string(flatText.substr(start, end - start));
}

} // namespace orvik::hostile_peer
