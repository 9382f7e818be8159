// Browser tab strips with many tabs keep only their selected tabs and non-tab children.
#include "common/ax_names.hpp"
#include "core/render/snapshot_render_heuristics.hpp"
#include "core/text/unicode_text.hpp"

#include <algorithm>

namespace orvik::core {

namespace {

// Below this many tabs a strip is short enough to show whole.
constexpr std::int64_t minimumCompactedTabs = 10;

bool readsAs(const std::optional<std::string>& text, std::string_view word) {
    return text && lowercased(SnapshotRenderHeuristics::sanitize(*text)) == word;
}

bool isTab(const SnapshotRenderNode& node) {
    return node.role == ax_role::tab || readsAs(node.roleDescription, "tab");
}

bool isSelectedTab(const SnapshotRenderNode& tab) {
    return std::ranges::find(tab.traits, "selected") != tab.traits.end() ||
           (tab.value && SnapshotRenderHeuristics::sanitize(*tab.value) == "1");
}

} // namespace

bool SnapshotRenderHeuristics::isBrowserTabStripContainer(const SnapshotRenderNode& node) {
    return roleText(node) == "scroll area" || readsAs(node.roleDescription, "tab bar") ||
           readsAs(node.title, "tab bar") || readsAs(node.label, "tab bar");
}

std::optional<SnapshotTabStripCompaction>
SnapshotRenderHeuristics::tabStripCompaction(const SnapshotRenderNode& parent,
                                             const std::vector<SnapshotRenderNode>& children) {
    if (!isBrowserTabStripContainer(parent)) {
        return std::nullopt;
    }
    SnapshotTabStripCompaction compaction;
    std::int64_t tabCount = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const bool tab = isTab(children[i]);
        tabCount += tab ? 1 : 0;
        if (!tab || isSelectedTab(children[i])) {
            compaction.retainedIndexes.insert(static_cast<std::int64_t>(i));
        } else {
            ++compaction.omittedCount;
        }
    }
    const bool anySelected = compaction.omittedCount < tabCount;
    if (tabCount < minimumCompactedTabs || !anySelected || compaction.omittedCount == 0) {
        return std::nullopt;
    }
    return compaction;
}

} // namespace orvik::core
