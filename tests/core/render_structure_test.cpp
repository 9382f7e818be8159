#include "common/ax_names.hpp"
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
        .role = ax_role::textField,
        .roleDescription = "text field",
        .title = "t",
        .label = "l",
        .linkText = "k",
        .value = "v",
        .placeholder = "p",
        .url = "u",
        .traits = {"selected"},
        .rawActions = {ax_action::press},
        .childCount = 2,
        .summary = "s",
        .rowSummary = "r",
        .webAreaDepth = 1,
    };
    const std::vector<std::function<void(SnapshotRenderNode&)>> changes = {
        [](auto& n) { n.role = ax_role::button; },
        [](auto& n) { n.roleDescription.reset(); },
        [](auto& n) { n.title = "T"; },
        [](auto& n) { n.label.reset(); },
        [](auto& n) { n.linkText = ""; },
        [](auto& n) { n.value.reset(); },
        [](auto& n) { n.placeholder = "P"; },
        [](auto& n) { n.url.reset(); },
        [](auto& n) { n.traits.clear(); },
        [](auto& n) { n.rawActions.push_back(ax_action::press); },
        [](auto& n) { n.childCount = 3; },
        [](auto& n) { n.summary.reset(); },
        [](auto& n) { n.rowSummary = "R"; },
        [](auto& n) { n.webAreaDepth = 0; },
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
        {"anonymous group", {.role = ax_role::group}, true},
        {"unknown element", {.role = ax_role::unknown}, true},
        {"native group with many children", {.role = ax_role::group, .childCount = 30}, true},
        {"web group with one child",
         {.role = ax_role::group, .childCount = 1, .webAreaDepth = 3},
         true},
        {"web group with no child",
         {.role = ax_role::group, .childCount = 0, .webAreaDepth = 1},
         true},
        {"web group with two children",
         {.role = ax_role::group, .childCount = 2, .webAreaDepth = 0},
         false},
        {"web group with many children",
         {.role = ax_role::group, .childCount = 30, .webAreaDepth = 4},
         false},
        {"other role", {.role = ax_role::list}, false},
        {"titled", {.role = ax_role::group, .title = "Toolbar"}, false},
        {"labelled", {.role = ax_role::group, .label = "Toolbar"}, false},
        {"empty label", {.role = ax_role::group, .label = ""}, true},
        {"with traits", {.role = ax_role::group, .traits = {"expanded"}}, false},
        {"only housekeeping actions",
         {.role = ax_role::group, .rawActions = {ax_action::press, ax_action::showMenu}},
         true},
        {"meaningful action",
         {.role = ax_role::group,
          .rawActions = {ax_action::scrollToVisible, ax_action::deleteElement}},
         false},
        {"with summary", {.role = ax_role::group, .summary = "Hello"}, false},
        {"empty summary", {.role = ax_role::group, .summary = ""}, true},
        {"value does not count", {.role = ax_role::group, .value = "v"}, true},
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
        {"menu bar item", {.role = ax_role::menuBarItem}, true},
        {"markdown link",
         {.role = ax_role::link, .linkText = "Docs", .url = "https://a.test"},
         true},
        {"link named by title",
         {.role = ax_role::link, .title = "Home", .url = "https://a.test"},
         false},
        {"link without URL", {.role = ax_role::link, .label = "Docs", .linkText = "Docs"}, false},
        {"anonymous link", {.role = ax_role::link}, false},
        {"titled checkbox", {.role = ax_role::checkBox, .title = "Remember me"}, true},
        {"bare checkbox", {.role = ax_role::checkBox}, false},
        {"checkbox with value", {.role = ax_role::checkBox, .value = "1"}, true},
        {"checkbox with empty value", {.role = ax_role::checkBox, .value = ""}, false},
        {"checkbox with summary", {.role = ax_role::checkBox, .summary = "Remember"}, true},
        {"checkbox ignores row summary",
         {.role = ax_role::checkBox, .rowSummary = "Remember"},
         false},
        // A text hides its text children only (hidesTextChildren), not the rest.
        {"static text with value", {.role = ax_role::staticText, .value = "Hello"}, false},
        {"titled group", {.role = ax_role::group, .title = "Toolbar", .summary = "s"}, false},
        {"titled text field", {.role = ax_role::textField, .title = "Name", .value = "v"}, false},
        {"cell with row summary", {.role = ax_role::cell, .rowSummary = "42"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(H::shouldSuppressChildren(c.node), c.suppressed);
    }
    for (const std::string role : {ax_role::button, ax_role::checkBox, ax_role::comboBox,
                                   ax_role::disclosureTriangle, ax_role::heading, ax_role::menuItem,
                                   ax_role::popUpButton, ax_role::radioButton, ax_role::tab}) {
        SCOPED_TRACE(role);
        EXPECT_TRUE(H::shouldSuppressChildren({.role = role, .label = "named"}));
        EXPECT_FALSE(H::shouldSuppressChildren({.role = role, .childCount = 4}));
    }
}

TEST(RenderHidesTextChildren, OnlyATextThatSaysSomething) {
    struct Case {
        std::string label;
        SnapshotRenderNode node;
        bool hides;
    };
    const std::vector<Case> cases = {
        {"named text", {.role = ax_role::staticText, .label = "Remember me"}, true},
        {"text with value", {.role = ax_role::staticText, .value = "Hello"}, true},
        {"text with summary", {.role = ax_role::staticText, .summary = "Hi there"}, true},
        {"empty text", {.role = ax_role::staticText, .value = ""}, false},
        {"named button", {.role = ax_role::button, .title = "OK"}, false},
        {"named group", {.role = ax_role::group, .title = "Box"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(H::hidesTextChildren(c.node), c.hides);
    }
}

TEST(RenderShouldSuppressChildren, DecidesFromRoleAndTitleAlone) {
    struct Case {
        std::string role;
        std::optional<std::string> name;
        bool suppressed;
    };
    const std::vector<Case> cases = {
        {ax_role::menuBarItem, std::nullopt, true},
        {ax_role::button, "OK", true},
        {ax_role::button, "", false},
        {ax_role::button, std::nullopt, false},
        // A title alone never makes a Markdown link.
        {ax_role::link, "Home", false},
        {ax_role::group, "Toolbar", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role + " " + c.name.value_or("(none)"));
        EXPECT_EQ(H::shouldSuppressChildren(c.role, c.name), c.suppressed);
    }
}

// Read-ahead skips the children of exactly the roles whose children the walk
// may leave or read as the parent's text: every element whose children are
// suppressed or said by its line has such a role, and a plain container does not.
TEST(RenderMayPassOverChildren, CoversEveryRoleWhoseChildrenMayBeLeft) {
    // A titled node, and a link named by its text and address.
    const std::vector<SnapshotRenderNode> sayingEnough = {
        {.title = "Named", .value = "v", .summary = "s"},
        {.linkText = "Docs", .url = "https://a.test"}};
    for (const std::string role :
         {ax_role::menuBarItem, ax_role::link, ax_role::staticText, ax_role::button,
          ax_role::checkBox, ax_role::comboBox, ax_role::disclosureTriangle, ax_role::heading,
          ax_role::menuItem, ax_role::popUpButton, ax_role::radioButton, ax_role::tab,
          ax_role::group, ax_role::window, ax_role::list, ax_role::cell, ax_role::textField,
          ax_role::scrollArea, ax_role::unknown}) {
        SCOPED_TRACE(role);
        bool mayLeave = false;
        for (auto node : sayingEnough) {
            node.role = role;
            mayLeave = mayLeave || H::shouldSuppressChildren(node) || H::hidesTextChildren(node);
        }
        EXPECT_EQ(H::mayPassOverChildren(role), mayLeave);
    }
}

TEST(RenderShouldProbeSecureTextMetadata, MatchesTextEntryRoleWords) {
    for (const std::string role :
         {ax_role::textField, "AXSecureTextField", ax_role::staticText, ax_role::searchField,
          ax_role::comboBox, "PasswordBox", "FIELDSET"}) {
        SCOPED_TRACE(role);
        EXPECT_TRUE(H::shouldProbeSecureTextMetadata(role));
    }
    for (const std::string role : {ax_role::button, ax_role::group, "AXTex", ""}) {
        SCOPED_TRACE(role);
        EXPECT_FALSE(H::shouldProbeSecureTextMetadata(role));
    }
}

TEST(RenderSupportsAttribute, TrustsOnlyAnAdvertisedList) {
    EXPECT_TRUE(H::supportsAttribute(ax_attribute::title, std::nullopt));
    const std::unordered_set<std::string> advertised = {ax_attribute::title, ax_attribute::role};
    EXPECT_TRUE(H::supportsAttribute(ax_attribute::title, advertised));
    EXPECT_FALSE(H::supportsAttribute(ax_attribute::value, advertised));
    EXPECT_FALSE(H::supportsAttribute("axtitle", advertised));
    EXPECT_FALSE(H::supportsAttribute(ax_attribute::title, std::unordered_set<std::string>{}));
}

} // namespace
} // namespace orvik::core
