#include "core/render/snapshot_render_heuristics.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace orvik::core {
namespace {

using H = SnapshotRenderHeuristics;

TEST(RenderNode, ComparesEveryField) {
    const SnapshotRenderNode full{
        .role = "AXTextField",
        .roleDescription = "text field",
        .title = "t",
        .label = "l",
        .linkText = "k",
        .value = "v",
        .placeholder = "p",
        .url = "u",
        .traits = {"selected"},
        .rawActions = {"AXPress"},
        .childCount = 2,
        .summary = "s",
        .rowSummary = "r",
        .webAreaDepth = 1,
    };
    const std::vector<std::function<void(SnapshotRenderNode&)>> changes = {
        [](auto& n) { n.role = "AXButton"; }, [](auto& n) { n.roleDescription.reset(); },
        [](auto& n) { n.title = "T"; },       [](auto& n) { n.label.reset(); },
        [](auto& n) { n.linkText = ""; },     [](auto& n) { n.value.reset(); },
        [](auto& n) { n.placeholder = "P"; }, [](auto& n) { n.url.reset(); },
        [](auto& n) { n.traits.clear(); },    [](auto& n) { n.rawActions.push_back("AXPress"); },
        [](auto& n) { n.childCount = 3; },    [](auto& n) { n.summary.reset(); },
        [](auto& n) { n.rowSummary = "R"; },  [](auto& n) { n.webAreaDepth = 0; },
    };
    EXPECT_EQ(SnapshotRenderNode(full), full);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(i);
        SnapshotRenderNode changed = full;
        changes[i](changed);
        EXPECT_FALSE(changed == full);
    }
}

TEST(RenderShouldElide, DropsOnlyAnonymousInertWrappers) {
    struct Case {
        std::string label;
        SnapshotRenderNode node;
        bool elided;
    };
    const std::vector<Case> cases = {
        {"anonymous group", {.role = "AXGroup"}, true},
        {"unknown element", {.role = "AXUnknown"}, true},
        {"native group with many children", {.role = "AXGroup", .childCount = 30}, true},
        {"web group with one child", {.role = "AXGroup", .childCount = 1, .webAreaDepth = 3}, true},
        {"web group with no child", {.role = "AXGroup", .childCount = 0, .webAreaDepth = 1}, true},
        {"web group with two children",
         {.role = "AXGroup", .childCount = 2, .webAreaDepth = 0},
         false},
        {"web group with many children",
         {.role = "AXGroup", .childCount = 30, .webAreaDepth = 4},
         false},
        {"other role", {.role = "AXList"}, false},
        {"titled", {.role = "AXGroup", .title = "Toolbar"}, false},
        {"labelled", {.role = "AXGroup", .label = "Toolbar"}, false},
        {"empty label", {.role = "AXGroup", .label = ""}, true},
        {"with traits", {.role = "AXGroup", .traits = {"expanded"}}, false},
        {"only housekeeping actions",
         {.role = "AXGroup", .rawActions = {"AXPress", "AXShowMenu"}},
         true},
        {"meaningful action",
         {.role = "AXGroup", .rawActions = {"AXScrollToVisible", "AXDelete"}},
         false},
        {"with summary", {.role = "AXGroup", .summary = "Hello"}, false},
        {"empty summary", {.role = "AXGroup", .summary = ""}, true},
        {"value does not count", {.role = "AXGroup", .value = "v"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(H::shouldElide(c.node), c.elided);
    }
}

TEST(RenderShouldSuppressChildren, SkipsChildrenOfElementsThatSayEnough) {
    struct Case {
        std::string label;
        SnapshotRenderNode node;
        bool suppressed;
    };
    const std::vector<Case> cases = {
        {"menu bar item", {.role = "AXMenuBarItem"}, true},
        {"markdown link", {.role = "AXLink", .linkText = "Docs", .url = "https://a.test"}, true},
        {"link named by title",
         {.role = "AXLink", .title = "Home", .url = "https://a.test"},
         false},
        {"link without URL", {.role = "AXLink", .label = "Docs", .linkText = "Docs"}, false},
        {"anonymous link", {.role = "AXLink"}, false},
        {"titled checkbox", {.role = "AXCheckBox", .title = "Remember me"}, true},
        {"bare checkbox", {.role = "AXCheckBox"}, false},
        {"checkbox with value", {.role = "AXCheckBox", .value = "1"}, true},
        {"checkbox with empty value", {.role = "AXCheckBox", .value = ""}, false},
        {"checkbox with summary", {.role = "AXCheckBox", .summary = "Remember"}, true},
        {"checkbox ignores row summary", {.role = "AXCheckBox", .rowSummary = "Remember"}, false},
        {"static text with value", {.role = "AXStaticText", .value = "Hello"}, true},
        {"titled group", {.role = "AXGroup", .title = "Toolbar", .summary = "s"}, false},
        {"titled text field", {.role = "AXTextField", .title = "Name", .value = "v"}, false},
        {"cell with row summary", {.role = "AXCell", .rowSummary = "42"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(H::shouldSuppressChildren(c.node), c.suppressed);
    }
    for (const std::string role :
         {"AXButton", "AXCheckBox", "AXComboBox", "AXDisclosureTriangle", "AXHeading", "AXMenuItem",
          "AXPopUpButton", "AXRadioButton", "AXStaticText", "AXTab"}) {
        SCOPED_TRACE(role);
        EXPECT_TRUE(H::shouldSuppressChildren({.role = role, .label = "named"}));
        EXPECT_FALSE(H::shouldSuppressChildren({.role = role, .childCount = 4}));
    }
}

TEST(RenderShouldSuppressChildren, DecidesFromRoleAndTitleAlone) {
    struct Case {
        std::string role;
        std::optional<std::string> name;
        bool suppressed;
    };
    const std::vector<Case> cases = {
        {"AXMenuBarItem", std::nullopt, true},
        {"AXButton", "OK", true},
        {"AXButton", "", false},
        {"AXButton", std::nullopt, false},
        // A title alone never makes a Markdown link.
        {"AXLink", "Home", false},
        {"AXGroup", "Toolbar", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role + " " + c.name.value_or("(none)"));
        EXPECT_EQ(H::shouldSuppressChildren(c.role, c.name), c.suppressed);
    }
}

TEST(RenderShouldProbeSecureTextMetadata, MatchesTextEntryRoleWords) {
    for (const std::string role : {"AXTextField", "AXSecureTextField", "AXStaticText",
                                   "AXSearchField", "AXComboBox", "PasswordBox", "FIELDSET"}) {
        SCOPED_TRACE(role);
        EXPECT_TRUE(H::shouldProbeSecureTextMetadata(role));
    }
    for (const std::string role : {"AXButton", "AXGroup", "AXTex", ""}) {
        SCOPED_TRACE(role);
        EXPECT_FALSE(H::shouldProbeSecureTextMetadata(role));
    }
}

TEST(RenderSupportsAttribute, TrustsOnlyAnAdvertisedList) {
    EXPECT_TRUE(H::supportsAttribute("AXTitle", std::nullopt));
    const std::unordered_set<std::string> advertised = {"AXTitle", "AXRole"};
    EXPECT_TRUE(H::supportsAttribute("AXTitle", advertised));
    EXPECT_FALSE(H::supportsAttribute("AXValue", advertised));
    EXPECT_FALSE(H::supportsAttribute("axtitle", advertised));
    EXPECT_FALSE(H::supportsAttribute("AXTitle", std::unordered_set<std::string>{}));
}

} // namespace
} // namespace orvik::core
