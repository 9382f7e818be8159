#include "app/outline/tree_renderer.hpp"

#include "app/windows/ax_attributes.hpp"
#include "common/ax_names.hpp"

#include "core/actions/value_preview.hpp"
#include "core/render/element_signature.hpp"
#include "core/render/rendered_tab_compaction.hpp"
#include "core/render/snapshot_render_heuristics.hpp"
#include "core/text/number_text.hpp"
#include "core/text/unicode_text.hpp"

namespace orvik::app {

using platform::NodeFact;

namespace {

using core::SnapshotRenderHeuristics;

// Texts a link is named by, and how deep they are looked for.
constexpr std::size_t linkTextLimit = 2;
constexpr int linkTextDepth = 3;
// An anonymous text group reads as one line of at least two texts and at most
// 220 characters.
constexpr std::size_t groupSummaryLimit = 8;
constexpr int groupSummaryDepth = 4;
constexpr std::size_t groupSummaryMinimumTexts = 2;
constexpr std::size_t groupSummaryMaximumCharacters = 220;
constexpr int plainTextProbeDepth = 4;
// How many levels below an element the walk reads ahead before visiting its
// children, each level in one batch: a chain of single children or a level of
// small groups then costs one wait per level, not one per element.
constexpr int readAheadLevels = 2;

// What every line is made of, whatever the role.
constexpr platform::NodeFactSet lineFacts =
    NodeFact::roleDescription | NodeFact::title | NodeFact::description | NodeFact::value |
    NodeFact::url | NodeFact::actions | NodeFact::placeholderValue;

std::string joinedWithSpaces(const std::vector<std::string>& texts) {
    std::string joined;
    for (const auto& text : texts)
        joined += (joined.empty() ? "" : " ") + text;
    return joined;
}

} // namespace

TreeRenderer::TreeRenderer(platform::Accessibility& ax, platform::Clock& clock,
                           const Rect& windowBounds, std::optional<platform::Element> focused,
                           bool compactBrowserTabs,
                           std::optional<platform::Clock::Duration> deadline)
    : windowBounds_(windowBounds), focused_(std::move(focused)),
      compactBrowserTabs_(compactBrowserTabs),
      reader_(ax, AXSnapshotReader::Deadline{clock, deadline.value_or(clock.now() + timeBudget)}) {}

void TreeRenderer::render(const platform::Element& window) {
    stack_.push_back({Work::Kind::visit, window, 0, 0});
    while (!stack_.empty()) {
        const Work work = std::move(stack_.back());
        stack_.pop_back();
        switch (work.kind) {
        case Work::Kind::visit:
            visit(work.element, work.depth, work.underText);
            break;
        case Work::Kind::leave:
            ancestors_.pop();
            break;
        case Work::Kind::compactTabs:
            compactRenderedTabs(static_cast<std::size_t>(work.amount), work.depth);
            break;
        case Work::Kind::omittedTabsNote:
            lines_.push_back(
                core::omittedTabsNote(static_cast<std::size_t>(work.depth), work.amount));
            break;
        }
    }
    // Reads the deadline cut short answered missing, so whatever was read
    // last may be incomplete too; so may what unanswered reads would have shown.
    if (reader_.outOfTime())
        truncated_ = outOfTime_ = true;
    if (reader_.unansweredReads() > 0)
        truncated_ = true;
}

std::string TreeRenderer::roleOf(const platform::Element& element) {
    return reader_.role(element);
}

std::optional<std::string> TreeRenderer::valueText(const platform::Element& element,
                                                   const std::string& role) {
    if (reader_.isSecureTextElement(element, role))
        return std::string(core::redactionMark);
    const auto& value = reader_.facts(element, NodeFact::value).value;
    if (auto text = textOf(value))
        return text;
    if (!value)
        return std::nullopt;
    if (auto* flag = value->boolean())
        return *flag ? "1" : "0";
    if (auto* integer = value->get<std::int64_t>())
        return std::to_string(*integer);
    if (auto* number = value->get<double>())
        return core::shortestNumberText(*number);
    return std::nullopt;
}

std::optional<std::string> TreeRenderer::groupSummary(const platform::Element& element) {
    if (!reader_.isPlainTextSubtree(element, plainTextProbeDepth))
        return std::nullopt;
    const auto texts =
        reader_.descendantTextSnippets(element, groupSummaryLimit, groupSummaryDepth);
    if (texts.size() < groupSummaryMinimumTexts)
        return std::nullopt;
    auto joined = joinedWithSpaces(texts);
    if (core::graphemeClusters(joined).size() > groupSummaryMaximumCharacters)
        return std::nullopt;
    return joined;
}

std::vector<core::SnapshotRenderNode>
TreeRenderer::lightNodes(const std::vector<platform::Element>& children) {
    std::vector<core::SnapshotRenderNode> nodes;
    for (const auto& child : children) {
        const auto role = roleOf(child);
        nodes.push_back({
            .role = role,
            .roleDescription = reader_.text(child, NodeFact::roleDescription),
            .title = reader_.text(child, NodeFact::title),
            .label = reader_.text(child, NodeFact::description),
            .value = valueText(child, role),
            .traits = reader_.traitsFor(child, role),
        });
    }
    return nodes;
}

void TreeRenderer::visit(const platform::Element& element, std::int64_t depth, bool underText) {
    if (!admit(element, depth))
        return;
    auto read = readElement(element, underText);
    if (!read)
        return;
    if (SnapshotRenderHeuristics::shouldElide(read->node)) {
        // Elided wrappers take no line and no level: their children stand in their place.
        enter(read->node.role);
        pushChildren(read->children, depth);
        return;
    }
    emit(element, depth, read->node);
    pushChildrenOf(*read, depth + 1);
}

bool TreeRenderer::admit(const platform::Element& element, std::int64_t depth) {
    if (nextIndex_ >= elementLimit) {
        truncated_ = true;
        return false;
    }
    if (depth > depthLimit - 1) {
        truncated_ = true;
        maxDepthReached_ = true;
        return false;
    }
    if (visits_ >= visitBudget || reader_.outOfTime()) {
        truncated_ = true;
        return false;
    }
    // The platform may hand back an element already met, an ancestor among them.
    if (!visited_.insert(element).second)
        return false;
    ++visits_;
    return true;
}

std::optional<TreeRenderer::ReadElement> TreeRenderer::readElement(const platform::Element& element,
                                                                   bool underText) {
    const auto role = roleOf(element);
    reader_.facts(element, elementFacts(role, underText));
    auto children = reader_.primaryChildren(element, role, windowBounds_);
    // Text under text repeats it, unless it holds more (a label around its check box).
    if (underText && role == ax_role::staticText && children.empty())
        return std::nullopt;
    // Text under text that holds more reads as any element.
    reader_.facts(element, elementFacts(role, false));
    core::SnapshotRenderNode node{
        .role = role,
        .roleDescription = reader_.text(element, NodeFact::roleDescription),
        .title = reader_.text(element, NodeFact::title),
        .label = reader_.text(element, NodeFact::description),
        .value = valueText(element, role),
        .url = reader_.text(element, NodeFact::url),
        .rawActions = reader_.actions(element),
        .childCount = static_cast<std::int64_t>(children.size()),
        .rowSummary = reader_.rowTextSummary(element, role),
    };
    node.placeholder = reader_.placeholder(element);
    if (role == ax_role::link) {
        auto texts = reader_.descendantTextSnippets(element, linkTextLimit, linkTextDepth);
        if (!texts.empty())
            node.linkText = texts.front();
    }
    const auto name = SnapshotRenderHeuristics::displayName(node);
    const bool inert = SnapshotRenderHeuristics::meaningfulActions(node.rawActions, role).empty();
    node.traits = reader_.traitsFor(element, role);
    node.webAreaDepth = webAreaDepth(role, ancestors_);
    if ((role == ax_role::group || role == ax_role::unknown) && !name && inert &&
        node.traits.empty())
        node.summary = groupSummary(element);
    return ReadElement{std::move(node), std::move(children)};
}

void TreeRenderer::emit(const platform::Element& element, std::int64_t depth,
                        const core::SnapshotRenderNode& node) {
    // Only an element with a line needs its frame: an elided wrapper is never asked.
    auto frame = reader_.absoluteFrame(element);
    const auto index = nextIndex_++;
    const auto line = SnapshotRenderHeuristics::line(index, node);
    lines_.push_back(std::string(static_cast<std::size_t>(depth), '\t') + line);
    if (frame) {
        frame->x -= windowBounds_.x;
        frame->y -= windowBounds_.y;
    }
    records_[index] = std::make_shared<const ElementRecord>(
        ElementRecord{index, element, frame, node.rawActions, core::elementSignature(node)});
    if (focused_ && *focused_ == element) {
        focusedElementId_ = index;
        focusedSummary_ = line;
    }
}

void TreeRenderer::pushChildrenOf(const ReadElement& read, std::int64_t depth) {
    const auto& node = read.node;
    const auto& children = read.children;
    if (node.summary || SnapshotRenderHeuristics::shouldSuppressChildren(node))
        return;
    enter(node.role);
    if (SnapshotRenderHeuristics::hidesTextChildren(node)) {
        pushChildren(children, depth, nullptr, true);
        return;
    }
    if (!compactBrowserTabs_) {
        pushChildren(children, depth);
        return;
    }
    if (auto compaction =
            SnapshotRenderHeuristics::tabStripCompaction(node, lightNodes(children))) {
        std::vector<bool> retained(children.size(), false);
        for (auto position : compaction->retainedIndexes)
            retained[static_cast<std::size_t>(position)] = true;
        stack_.push_back({Work::Kind::omittedTabsNote, {}, depth, compaction->omittedCount});
        pushChildren(children, depth, &retained);
        return;
    }
    // Tab lines rendered under a scroll area may still be compacted afterwards.
    if (SnapshotRenderHeuristics::roleText(node) == "scroll area")
        stack_.push_back(
            {Work::Kind::compactTabs, {}, depth, static_cast<std::int64_t>(lines_.size())});
    pushChildren(children, depth);
}

void TreeRenderer::enter(const std::string& role) {
    ancestors_.push(role);
    stack_.push_back({Work::Kind::leave, {}, 0, 0});
}

platform::NodeFactSet TreeRenderer::elementFacts(const std::string& role, bool underText) {
    // Text under text needs only to show whether it holds more.
    if (underText && role == ax_role::staticText)
        return NodeFact::children;
    auto wanted = AXSnapshotReader::primaryChildrenFacts(role) | lineFacts |
                  AXSnapshotReader::traitFacts(role) | AXSnapshotReader::secureTextFacts(role);
    // Only a wrapper may be elided; everything else gets a line and its frame.
    if (!SnapshotRenderHeuristics::mayElide(role))
        wanted |= NodeFact::frame;
    return wanted;
}

void TreeRenderer::readAhead(const std::vector<platform::Element>& children,
                             const std::vector<bool>* retained, bool underText) {
    // No more than the outline can still take.
    auto room = static_cast<std::size_t>(
        std::max<std::int64_t>(0, std::min(elementLimit - nextIndex_, visitBudget - visits_)));
    std::vector<platform::Element> level;
    for (std::size_t i = 0; i < children.size() && level.size() < room; ++i)
        if (!retained || (*retained)[i])
            level.push_back(children[i]);
    for (int below = 0; below < readAheadLevels && !level.empty(); ++below) {
        // Only the children's own text may be said by their parent's line.
        const bool textOfParent = underText && below == 0;
        reader_.readAllByRole(
            level, [&](const std::string& role) { return elementFacts(role, textOfParent); });
        room -= level.size();
        // The next level: the children of those whose children the walk
        // visits as they are (a table's rows are chosen by their frames).
        std::vector<platform::Element> next;
        for (const auto& element : level) {
            const auto role = roleOf(element);
            if (!elementFacts(role, textOfParent).contains(NodeFact::children) ||
                SnapshotRenderHeuristics::mayPassOverChildren(role))
                continue;
            for (const auto& child : reader_.facts(element, NodeFact::children).children)
                if (next.size() < room && !visited_.contains(child))
                    next.push_back(child);
        }
        level = std::move(next);
    }
}

void TreeRenderer::pushChildren(const std::vector<platform::Element>& children, std::int64_t depth,
                                const std::vector<bool>* retained, bool underText) {
    readAhead(children, retained, underText);
    for (auto i = children.size(); i-- > 0;)
        if (!retained || (*retained)[i])
            stack_.push_back({Work::Kind::visit, children[i], depth, 0, underText});
}

void TreeRenderer::compactRenderedTabs(std::size_t startLine, std::int64_t depth) {
    for (auto index :
         core::compactRenderedTabLines(lines_, startLine, static_cast<std::size_t>(depth))) {
        records_.erase(index);
        if (focusedElementId_ == index) {
            focusedElementId_.reset();
            focusedSummary_.reset();
        }
    }
}

} // namespace orvik::app
