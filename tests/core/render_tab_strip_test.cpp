#include "common/ax_names.hpp"
#include "core/render/snapshot_render_heuristics.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik::core {
namespace {

using H = SnapshotRenderHeuristics;
using Nodes = std::vector<SnapshotRenderNode>;

// A button, then `count` tabs of which those at `selected` (positions among the tabs) carry the
// "selected" trait, then a group: the tab at tab position t sits at child position t + 1.
Nodes strip(int count, std::vector<int> selected) {
    Nodes children = {{.role = ax_role::button, .title = "New tab"}};
    for (int t = 0; t < count; ++t) {
        SnapshotRenderNode tab{.role = ax_role::tab, .title = "Page " + std::to_string(t)};
        if (std::ranges::find(selected, t) != selected.end()) {
            tab.traits = {"selected"};
        }
        children.push_back(tab);
    }
    children.push_back({.role = ax_role::group});
    return children;
}

const SnapshotRenderNode scrollArea{.role = ax_role::scrollArea};

TEST(RenderTabStripCompaction, KeepsSelectedTabsAndOtherChildren) {
    struct Case {
        std::string label;
        Nodes children;
        std::optional<SnapshotTabStripCompaction> compaction;
    };
    Nodes byValue = strip(12, {});
    byValue[4].value = "1";
    Nodes byDescription = strip(11, {3});
    for (SnapshotRenderNode& child : byDescription) {
        if (child.role == ax_role::tab) {
            child = {
                .role = ax_role::radioButton, .roleDescription = "Tab", .traits = child.traits};
        }
    }
    Nodes almostOne = strip(12, {});
    almostOne[4].value = "1\n";
    Nodes almostTab = strip(10, {0});
    almostTab[5] = {.role = ax_role::radioButton, .roleDescription = "tab\n"};
    const std::vector<Case> cases = {
        {"twelve tabs, one selected", strip(12, {5}), SnapshotTabStripCompaction{{0, 6, 13}, 11}},
        {"ten tabs is enough", strip(10, {0}), SnapshotTabStripCompaction{{0, 1, 11}, 9}},
        {"several selected", strip(12, {0, 11}), SnapshotTabStripCompaction{{0, 1, 12, 13}, 10}},
        {"selected by value", byValue, SnapshotTabStripCompaction{{0, 4, 13}, 11}},
        {"tabs by role description", byDescription, SnapshotTabStripCompaction{{0, 4, 12}, 10}},
        {"nine tabs", strip(9, {0}), std::nullopt},
        {"no tab selected", strip(12, {}), std::nullopt},
        {"value must be exactly one", almostOne, std::nullopt},
        {"role description must be exactly tab", almostTab, std::nullopt},
        {"every tab selected", strip(10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), std::nullopt},
        {"no children", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(H::tabStripCompaction(scrollArea, c.children), c.compaction);
    }
}

TEST(RenderTabStripCompaction, RecognisesTabStripContainers) {
    struct Case {
        std::string label;
        SnapshotRenderNode parent;
        bool container;
    };
    const std::vector<Case> cases = {
        {"scroll area", {.role = ax_role::scrollArea}, true},
        {"described as scroll area",
         {.role = ax_role::list, .roleDescription = "Scroll Area"},
         true},
        {"titled tab bar", {.role = ax_role::group, .title = "Tab Bar"}, true},
        {"labelled tab bar", {.role = ax_role::group, .label = "TAB BAR"}, true},
        {"described as tab bar", {.role = "AXToolbar", .roleDescription = "tab bar"}, true},
        {"title sanitized", {.role = ax_role::group, .title = "tab\nbar"}, true},
        // Groups always read "container", whatever their description.
        {"group described as scroll area",
         {.role = ax_role::group, .roleDescription = "scroll area"},
         false},
        {"tab group", {.role = "AXTabGroup"}, false},
        {"padded title", {.role = ax_role::group, .title = " tab bar"}, false},
        {"role reading scroll area only once sanitized", {.role = "scroll\narea"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(H::tabStripCompaction(c.parent, strip(12, {5})).has_value(), c.container);
    }
}

} // namespace
} // namespace orvik::core
