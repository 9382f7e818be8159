/*
 * Exercises the scripted accessible tree through its public queries alone, with neither a bus nor
 * a window. A shape string is parsed into a Shape, a Tree is built from it, and the tests then
 * move between objects by number with child, parent and indexInParent. The TreeLayout tests pin
 * down which objects exist and how they link, loops and shared children included; the TreeFacts
 * tests check roles, states, rectangles, text and actions. Each test builds its own const trees,
 * so the order of the tests does not matter.
 */
#include "desktop/hostile_peer/tree_shapes.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <set>

namespace orvik::hostile_peer {
namespace {

Tree treeOf(const char* shape) {
    // A shape that does not parse makes value() throw, so a mistyped string fails the test instead
    // of yielding a tree without a window.
    return Tree("App", Shape::parse(shape).value());
}

bool hasState(const Tree& tree, NodeId node, AtspiStateType state) {
    // States are numbered across both words: state 40 would be bit 8 of word 1, as 40 / 32 is 1
    // and 40 % 32 is 8. The state must be below 64.
    return (tree.states(node)[state / 32] >> (state % 32)) & 1u;
}

struct LayoutCase {
    const char* shape;
    std::size_t objects; // reachable from the root, the root and frame included
};

// Every object reachable from the root exists, and an object's parent lists
// it at the index it reports.
TEST(TreeLayout, ChildrenAndParentsAgreeInEveryShape) {
    // Counts are the root and the frame plus the inner objects: chain:3 has three panels and a
    // button, 2 + 4 = 6; lattice:3:2 has two layers of three panels, 2 + 6 = 8.
    const LayoutCase cases[] = {{"flat", 6},        {"cycle", 4},       {"wide:5", 7},
                                {"wide:0", 2},      {"chain:3", 6},     {"chain:0", 3},
                                {"lattice:3:2", 8}, {"lattice:1:1", 3}, {"names:10", 8},
                                {"actions", 3},     {"text:100", 3}};
    for (const auto& [shape, objects] : cases) {
        const Tree tree = treeOf(shape);
        std::set<NodeId> seen{rootNode};
        std::deque<NodeId> next{rootNode};
        for (; !next.empty(); next.pop_front()) {
            const NodeId node = next.front();
            for (std::uint64_t i = 0; i < tree.childCount(node); ++i) {
                const NodeId child = tree.child(node, i);
                ASSERT_TRUE(tree.contains(child)) << shape << " " << child;
                // Only a first sighting is queued. Without this the walk would never end in a
                // cycle, and a lattice panel listed by several parents would be visited
                // repeatedly.
                if (seen.insert(child).second) {
                    next.push_back(child);
                }
            }
            if (const auto parent = tree.parent(node)) {
                // Fatal, because child() requires an index below childCount().
                ASSERT_LT(tree.indexInParent(node), tree.childCount(*parent))
                    << shape << " " << node;
                // Checks one direction only: an object may be listed by several parents, but it
                // reports a single one, and that one must list it.
                EXPECT_EQ(tree.child(*parent, tree.indexInParent(node)), node)
                    << shape << " " << node;
            }
        }
        EXPECT_EQ(seen.size(), objects) << shape;
        // With numbers that run without gaps, the first unused one equals the count: flat has 6
        // objects, numbered 0 to 5, and 2 + 6 - 2 = 6 must not exist.
        EXPECT_FALSE(tree.contains(firstInnerNode + objects - 2)) << shape;
        EXPECT_EQ(tree.parent(frameNode), rootNode) << shape;
        EXPECT_EQ(tree.role(frameNode), ATSPI_ROLE_FRAME) << shape;
        EXPECT_EQ(tree.name(frameNode), "App") << shape;
    }
}

TEST(TreeLayout, WithoutAShapeTheRootIsAlone) {
    const Tree tree("App", Shape{});
    EXPECT_FALSE(tree.hasWindow());
    EXPECT_EQ(tree.childCount(rootNode), 0u);
    EXPECT_FALSE(tree.contains(frameNode));
}

TEST(TreeLayout, ACycleHoldsAnObjectThatIsItsOwnChildAndTheFrameBelowItself) {
    const Tree tree = treeOf("cycle");
    const NodeId panel = tree.child(frameNode, 0);
    ASSERT_EQ(tree.childCount(panel), 2u);
    EXPECT_EQ(tree.child(panel, 0), panel);
    const NodeId button = tree.child(panel, 1);
    EXPECT_EQ(tree.name(button), "Inside");
    ASSERT_EQ(tree.childCount(button), 1u);
    EXPECT_EQ(tree.child(button, 0), frameNode);
}

TEST(TreeLayout, ALatticeSharesEachLayerAmongThePanelsAboveIt) {
    const Tree tree = treeOf("lattice:4:3");
    const NodeId first = tree.child(frameNode, 0);
    const NodeId last = tree.child(frameNode, 3);
    for (std::uint64_t i = 0; i < 4; ++i) {
        // The outermost panels of the first layer must list the very same children, not
        // look-alikes with other numbers.
        EXPECT_EQ(tree.child(first, i), tree.child(last, i));
        EXPECT_NE(tree.child(first, i), tree.child(frameNode, i));
    }
    // Three steps down from the frame, which is the last of the three layers.
    const NodeId bottom = tree.child(tree.child(first, 2), 1);
    EXPECT_EQ(tree.childCount(bottom), 0u);
    EXPECT_EQ(tree.role(bottom), ATSPI_ROLE_PANEL);
}

TEST(TreeLayout, AChainEndsInItsButtonAtItsDepth) {
    const Tree tree = treeOf("chain:50");
    NodeId node = frameNode;
    // 50 panels and then the button take 51 steps down from the frame.
    for (int depth = 0; depth < 51; ++depth) {
        ASSERT_EQ(tree.childCount(node), 1u) << depth;
        node = tree.child(node, 0);
    }
    EXPECT_EQ(tree.name(node), "Bottom");
    EXPECT_EQ(tree.role(node), ATSPI_ROLE_PUSH_BUTTON);
    EXPECT_EQ(tree.childCount(node), 0u);
}

TEST(TreeLayout, AWideFrameNamesItsLastButtonByItsIndex) {
    const Tree tree = treeOf("wide:100000");
    ASSERT_EQ(tree.childCount(frameNode), 100000u);
    const NodeId last = tree.child(frameNode, 99999);
    EXPECT_EQ(tree.name(last), "Button 99999");
    EXPECT_EQ(tree.actionName(last, 0), "click");
}

// The window's frame with its decorations, and its client area inside.
constexpr WindowPlace place{{99, 30, 402, 326}, {100, 50, 400, 300}};

TEST(TreeFacts, TheFrameIsAnActiveWindowThatIsTheWholeWindow) {
    const Tree tree = treeOf("flat");
    for (const auto state : {ATSPI_STATE_ACTIVE, ATSPI_STATE_SHOWING, ATSPI_STATE_VISIBLE,
                             ATSPI_STATE_ENABLED, ATSPI_STATE_SENSITIVE}) {
        EXPECT_TRUE(hasState(tree, frameNode, state)) << state;
    }
    EXPECT_EQ(tree.extents(frameNode, place), place.frame);
}

// Panels fill the client area and controls lie inside it, however many they are.
TEST(TreeFacts, ObjectsBelowTheFrameLieInTheClientArea) {
    EXPECT_EQ(treeOf("chain:2").extents(firstInnerNode, place), place.client);
    const Tree tree = treeOf("wide:1000");
    const ScreenRect& client = place.client;
    for (std::uint64_t i = 0; i < 1000; i += 7) {
        const ScreenRect rect = tree.extents(tree.child(frameNode, i), place);
        EXPECT_GE(rect.x, client.x);
        EXPECT_GE(rect.y, client.y);
        EXPECT_LE(rect.x + rect.width, client.x + client.width);
        EXPECT_LE(rect.y + rect.height, client.y + client.height);
        EXPECT_GT(rect.width * rect.height, 0);
    }
}

TEST(TreeFacts, EntriesAreFocusedEditableTextOfOneOrManyLines) {
    const Tree flat = treeOf("flat");
    const NodeId entry = flat.child(frameNode, 3);
    const Tree text = treeOf("text:1000");
    const NodeId document = text.child(frameNode, 0);
    for (const auto& [tree, node] : {std::pair(&flat, entry), std::pair(&text, document)}) {
        EXPECT_EQ(tree->role(node), ATSPI_ROLE_ENTRY);
        for (const auto state :
             {ATSPI_STATE_EDITABLE, ATSPI_STATE_FOCUSABLE, ATSPI_STATE_FOCUSED}) {
            EXPECT_TRUE(hasState(*tree, node, state)) << state;
        }
        EXPECT_EQ(tree->actionCount(node), 0);
    }
    EXPECT_TRUE(hasState(flat, entry, ATSPI_STATE_SINGLE_LINE));
    EXPECT_FALSE(hasState(flat, entry, ATSPI_STATE_MULTI_LINE));
    EXPECT_TRUE(hasState(text, document, ATSPI_STATE_MULTI_LINE));
    EXPECT_FALSE(hasState(text, document, ATSPI_STATE_SINGLE_LINE));
    EXPECT_EQ(flat.textLength(entry), 5u);
    EXPECT_EQ(flat.text(entry, 1, 4), "ell");
    EXPECT_EQ(text.textLength(document), 1000u);
    // The range spans a line break: 78 ends the visible line, 79 is the newline and 80 starts the
    // next line.
    EXPECT_EQ(text.text(document, 78, 81), "e\nT");
    EXPECT_FALSE(flat.textLength(flat.child(frameNode, 0)));
}

TEST(TreeFacts, NamesAndDescriptionsHaveTheirBytes) {
    const Tree tree = treeOf("names:5000");
    for (std::uint64_t i = 0; i < 5; ++i) {
        EXPECT_EQ(tree.name(tree.child(frameNode, i)).size(), 5000u) << i;
        EXPECT_EQ(tree.role(tree.child(frameNode, i)), ATSPI_ROLE_PUSH_BUTTON) << i;
    }
    EXPECT_NE(tree.name(tree.child(frameNode, 0)), tree.name(tree.child(frameNode, 1)));
    const NodeId label = tree.child(frameNode, 5);
    EXPECT_EQ(tree.role(label), ATSPI_ROLE_LABEL);
    EXPECT_EQ(tree.description(label).size(), 5000u);
}

TEST(TreeFacts, TheButtonOfManyActionsHasHugeNamesAndListsNone) {
    const Tree tree = treeOf("actions");
    const NodeId button = tree.child(frameNode, 0);
    EXPECT_EQ(tree.actionCount(button), std::numeric_limits<std::int32_t>::max());
    // 1 << 20 is 1,048,576 bytes; an index far from 0 shows that the size does not depend on being
    // the first action.
    EXPECT_EQ(tree.actionName(button, 12345).size(), 1u << 20);
    EXPECT_EQ(tree.actionDescription(button, 0).size(), 1u << 20);
    EXPECT_FALSE(tree.listsActions(button));
    EXPECT_TRUE(treeOf("flat").listsActions(frameNode + 1));
}

} // namespace
} // namespace orvik::hostile_peer
