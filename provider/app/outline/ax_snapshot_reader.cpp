/*
 * Answers questions about accessibility elements by asking one node reader for facts and unpacking
 * the record it returns. The single-fact readers go through facts(), so the batch calls, run
 * first, can fetch beforehand what they later pick out.
 */
#include "app/outline/ax_snapshot_reader.hpp"

#include "app/windows/ax_attributes.hpp"
#include "common/ax_names.hpp"

namespace orvik::app {

using platform::NodeFact;

namespace {

platform::NodeReadLimits limitsFor(const std::optional<AXSnapshotReader::Deadline>& deadline) {
    platform::NodeReadLimits limits;
    limits.mostChildren = AXSnapshotReader::mostChildren;
    if (deadline) {
        // Points at the caller's clock, not into the optional, so that clock must outlive its use
        // by the node reader.
        limits.clock = &deadline->clock;
        limits.deadline = deadline->at;
    }
    return limits;
}

} // namespace

AXSnapshotReader::AXSnapshotReader(platform::Accessibility& ax, std::optional<Deadline> deadline)
    : nodes_(ax.openNodeReader(limitsFor(deadline))) {}

const platform::NodeFacts& AXSnapshotReader::facts(const platform::Element& element,
                                                   platform::NodeFactSet wanted) {
    return nodes_->read(element, wanted);
}

void AXSnapshotReader::readAll(std::span<const platform::NodeRequest> requests) {
    nodes_->readAll(requests);
}

void AXSnapshotReader::readAllByRole(
    std::span<const platform::Element> elements,
    const std::function<platform::NodeFactSet(const std::string&)>& following) {
    // An element without a role reaches `following` as ax_role::unknown.
    nodes_->readAllThen(elements, NodeFact::role,
                        [&](const platform::NodeFacts& known) { return following(roleIn(known)); });
}

std::optional<std::string> AXSnapshotReader::text(const platform::Element& element, NodeFact fact) {
    // `fact` must name a text fact, since the result is dereferenced at once.
    return textOf(*facts(element, fact).text(fact));
}

std::string AXSnapshotReader::role(const platform::Element& element) {
    return roleIn(facts(element, NodeFact::role));
}

std::string AXSnapshotReader::roleIn(const platform::NodeFacts& facts) {
    return textOf(facts.role).value_or(ax_role::unknown);
}

std::vector<std::string> AXSnapshotReader::actions(const platform::Element& element) {
    return facts(element, NodeFact::actions).actions;
}

std::optional<Rect> AXSnapshotReader::absoluteFrame(const platform::Element& element) {
    // Still in global coordinates: TreeRenderer::emit turns x 150 into 50 for a window at x 100.
    return facts(element, NodeFact::frame).frame;
}

std::vector<platform::Element> AXSnapshotReader::children(const platform::Element& element) {
    // Copied out, so callers can keep the list across further reads.
    return facts(element, NodeFact::children).children;
}

} // namespace orvik::app
