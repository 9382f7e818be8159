#include "core/render/element_signature.hpp"

#include "core/render/snapshot_render_heuristics.hpp"

namespace orvik::core {

std::string elementSignature(const SnapshotRenderNode& node) {
    std::string actions;
    for (const auto& action :
         SnapshotRenderHeuristics::meaningfulActions(node.rawActions, node.role))
        actions += (actions.empty() ? "" : ",") + action;
    const std::string separator = "\x1f";
    return node.role + separator + node.roleDescription.value_or("") + separator +
           node.title.value_or("") + separator + node.label.value_or("") + separator +
           node.linkText.value_or("") + separator + node.url.value_or("") + separator + actions;
}

} // namespace orvik::core
