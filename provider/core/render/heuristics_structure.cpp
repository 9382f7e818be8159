// Whether an element gets a line, whether its children are walked, and which attributes are read.
#include "common/ax_names.hpp"
#include "core/render/sanitized_text.hpp"
#include "core/render/snapshot_render_heuristics.hpp"
#include "core/text/unicode_text.hpp"

#include <algorithm>
#include <array>

namespace orvik::core {

namespace {

// Controls whose children only repeat what the control itself says.
constexpr std::array<std::string_view, 9> compactControlRoles{
    ax_role::button,  ax_role::checkBox, ax_role::comboBox,    ax_role::disclosureTriangle,
    ax_role::heading, ax_role::menuItem, ax_role::popUpButton, ax_role::radioButton,
    ax_role::tab,
};

constexpr std::array<std::string_view, 5> secureTextRoleWords{
    "text", "field", "password", "search", "combo",
};

// Whether the line of a node already shows what its children would say.
bool showsItsContent(const SnapshotRenderNode& node, const std::optional<std::string>& name) {
    return name || nonEmptySanitized(node.value) || nonEmptySanitized(node.summary);
}

} // namespace

bool SnapshotRenderHeuristics::mayElide(std::string_view role) {
    return role == ax_role::group || role == ax_role::unknown;
}

bool SnapshotRenderHeuristics::shouldElide(const SnapshotRenderNode& node) {
    // Inside web content, a wrapper around several children usually groups them meaningfully.
    return mayElide(node.role) && !displayName(node) && node.traits.empty() &&
           meaningfulActions(node.rawActions, node.role).empty() &&
           !nonEmptySanitized(node.summary) && (!node.webAreaDepth || node.childCount < 2);
}

bool SnapshotRenderHeuristics::shouldSuppressChildren(const SnapshotRenderNode& node) {
    // Menu bar menus are closed while the window is read; their contents are never walked.
    if (node.role == ax_role::menuBarItem) {
        return true;
    }
    const std::optional<std::string> name = displayName(node);
    // A link that reads as a Markdown link already carries its text.
    if (node.role == ax_role::link) {
        return name && name->starts_with('[');
    }
    return std::ranges::find(compactControlRoles, node.role) != compactControlRoles.end() &&
           showsItsContent(node, name);
}

bool SnapshotRenderHeuristics::mayPassOverChildren(std::string_view role) {
    return role == ax_role::menuBarItem || role == ax_role::link || role == ax_role::staticText ||
           std::ranges::find(compactControlRoles, role) != compactControlRoles.end();
}

bool SnapshotRenderHeuristics::hidesTextChildren(const SnapshotRenderNode& node) {
    return node.role == ax_role::staticText && showsItsContent(node, displayName(node));
}

bool SnapshotRenderHeuristics::shouldSuppressChildren(std::string_view role,
                                                      const std::optional<std::string>& name) {
    return shouldSuppressChildren(SnapshotRenderNode{.role = std::string(role), .title = name});
}

bool SnapshotRenderHeuristics::shouldProbeSecureTextMetadata(std::string_view role) {
    const std::string lowered = lowercased(role);
    return std::ranges::any_of(secureTextRoleWords, [&](std::string_view word) {
        return lowered.find(word) != std::string::npos;
    });
}

bool SnapshotRenderHeuristics::supportsAttribute(
    const std::string& name,
    const std::optional<std::unordered_set<std::string>>& advertisedAttributes) {
    return !advertisedAttributes || advertisedAttributes->contains(name);
}

} // namespace orvik::core
