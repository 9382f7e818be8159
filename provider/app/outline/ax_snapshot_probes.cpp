// The typed readers and tree probes of AXSnapshotReader; every read goes
// through its memo.
#include "app/outline/ax_snapshot_reader.hpp"

#include "common/ax_names.hpp"

#include "core/render/snapshot_render_heuristics.hpp"
#include "core/text/unicode_text.hpp"
#include "core/windows/window_geometry.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_set>

namespace orvik::app {

using platform::NodeFact;
using platform::NodeState;

namespace {

using core::SnapshotRenderHeuristics;

template <std::size_t N>
bool isOneOf(std::string_view role, const std::array<const char*, N>& roles) {
    return std::any_of(roles.begin(), roles.end(), [&](const char* r) { return role == r; });
}

// Roles whose value an agent may be able to set.
constexpr std::array valueSettableRoles = {
    ax_role::checkBox, ax_role::comboBox, ax_role::radioButton, ax_role::searchField,
    ax_role::slider,   ax_role::textArea, ax_role::textField,
};
constexpr std::array rowBearingContainers = {ax_role::browser, ax_role::list, ax_role::outline,
                                             ax_role::table};
constexpr std::array rowRoles = {ax_role::row, ax_role::cell, ax_role::outlineRow};
constexpr std::array plainTextRoles = {ax_role::group, ax_role::unknown, ax_role::staticText,
                                       ax_role::link, ax_role::image};
constexpr std::array snippetRoles = {ax_role::staticText, ax_role::link};

constexpr std::size_t maxRowsWalked = 20;
// Frames read past the rows a visible-row scan still needs, in its first
// chunk: a few rows above the parent's frame need not cost a second batch.
constexpr std::size_t visibleRowsLookAhead = 12;
constexpr std::size_t largestFrameBatch = 1024;
constexpr std::size_t snippetCharacterLimit = 80;
constexpr std::array secureTextWords = {"secure", "password", "passcode", "verification code",
                                        "one-time code"};

// One line, cut to its first 80 characters plus "..." when longer.
std::string snippetText(const std::string& text) {
    auto line = SnapshotRenderHeuristics::sanitize(text);
    auto characters = core::graphemeClusters(line);
    if (characters.size() <= snippetCharacterLimit)
        return line;
    const auto& last = characters[snippetCharacterLimit - 1];
    const auto end = static_cast<std::size_t>(last.data() + last.size() - line.data());
    return line.substr(0, end) + "...";
}

Rect movedBy(const Rect& rect, const Rect& window) {
    return {rect.x - window.x, rect.y - window.y, rect.width, rect.height};
}

constexpr platform::NodeFactSet snippetTextFacts =
    NodeFact::value | NodeFact::title | NodeFact::description;

// What a snippet search reads of elements before it looks below them: their
// roles, then the texts of the snippets among them and the children of all.
void readSnippetFacts(AXSnapshotReader& reader, const std::vector<platform::Element>& elements) {
    reader.readAllByRole(elements, [](const std::string& role) {
        return isOneOf(role, snippetRoles) ? snippetTextFacts | NodeFact::children
                                           : platform::NodeFactSet(NodeFact::children);
    });
}

} // namespace

platform::NodeFactSet AXSnapshotReader::traitFacts(const std::string& role) {
    platform::NodeFactSet wanted = NodeFact::states;
    if (isOneOf(role, valueSettableRoles))
        wanted |= NodeFact::valueSettable;
    return wanted;
}

std::vector<std::string> AXSnapshotReader::traitsFor(const platform::Element& element,
                                                     const std::string& role) {
    const auto& known = facts(element, traitFacts(role));
    std::vector<std::string> traits;
    if (known.states.has(NodeState::selected))
        traits.emplace_back("selected");
    if (known.states.has(NodeState::expanded))
        traits.emplace_back("expanded");
    if (known.states.has(NodeState::disabled))
        traits.emplace_back("disabled");
    if (isOneOf(role, valueSettableRoles) && known.valueSettable)
        traits.emplace_back("settable");
    return traits;
}

std::optional<std::string> AXSnapshotReader::placeholder(const platform::Element& element) {
    if (auto value = text(element, NodeFact::placeholderValue))
        return value;
    return text(element, NodeFact::placeholder);
}

platform::NodeFactSet AXSnapshotReader::secureTextFacts(const std::string& role) {
    if (!SnapshotRenderHeuristics::shouldProbeSecureTextMetadata(role))
        return {};
    return NodeFact::placeholderValue | NodeFact::subrole | NodeFact::title | NodeFact::description;
}

bool AXSnapshotReader::isSecureTextElement(const platform::Element& element,
                                           const std::string& role) {
    const auto wanted = secureTextFacts(role);
    if (wanted.empty())
        return false;
    facts(element, wanted);
    const std::string joined = role + " " + text(element, NodeFact::subrole).value_or("") + " " +
                               text(element, NodeFact::title).value_or("") + " " +
                               text(element, NodeFact::description).value_or("") + " " +
                               placeholder(element).value_or("");
    const auto lowered = core::lowercased(joined);
    return std::any_of(secureTextWords.begin(), secureTextWords.end(),
                       [&](const char* word) { return lowered.find(word) != std::string::npos; });
}

std::vector<std::string> AXSnapshotReader::descendantTextSnippets(const platform::Element& element,
                                                                  std::size_t limit, int maxDepth) {
    // The search runs over what is read, and reads in one batch the elements
    // it reached but could not look at yet, until it reaches none of those
    // before its limit: one batch per level, whatever the subtree's width.
    ElementSet read;
    std::vector<platform::Element> unread{element};
    for (;;) {
        readSnippetFacts(*this, unread);
        read.insert(unread.begin(), unread.end());
        auto search = searchSnippets(element, limit, maxDepth, read);
        if (search.unread.empty())
            return std::move(search.snippets);
        unread = std::move(search.unread);
    }
}

AXSnapshotReader::SnippetSearch AXSnapshotReader::searchSnippets(const platform::Element& element,
                                                                 std::size_t limit, int maxDepth,
                                                                 const ElementSet& read) {
    SnippetSearch search;
    std::unordered_set<std::string> taken;
    // An unread element is passed over: what it holds comes before the later
    // snippets, so those only tell whether the search needs to go on.
    // Recursion is bounded by maxDepth, which callers keep small.
    auto visit = [&](auto& self, const platform::Element& e, int depth) -> void {
        if (depth > maxDepth || search.snippets.size() >= limit)
            return;
        if (!read.contains(e)) {
            search.unread.push_back(e);
            return;
        }
        const auto role = text(e, NodeFact::role);
        if (role && isOneOf(*role, snippetRoles)) {
            for (const auto fact : {NodeFact::value, NodeFact::title, NodeFact::description}) {
                auto text = this->text(e, fact);
                if (!text)
                    continue;
                auto snippet = snippetText(*text);
                if (snippet.empty() || !taken.insert(snippet).second)
                    continue;
                search.snippets.push_back(std::move(snippet));
                if (search.snippets.size() >= limit)
                    return;
            }
        }
        for (const auto& child : children(e)) {
            if (search.snippets.size() >= limit)
                return;
            self(self, child, depth + 1);
        }
    };
    visit(visit, element, 0);
    return search;
}

bool AXSnapshotReader::isPlainTextSubtree(const platform::Element& element, int maxDepth) {
    if (maxDepth < 0)
        return false;
    // Only a plain-text element's actions and children matter.
    const auto plainTextFacts = [](const std::string& role) {
        return isOneOf(role, plainTextRoles)
                   ? platform::NodeFactSet(NodeFact::actions | NodeFact::children)
                   : platform::NodeFactSet{};
    };
    bool sawText = false;
    // A level at a time: any element that is not plain text, or that has
    // children one level too deep, decides the answer.
    std::vector<platform::Element> level{element};
    for (int depth = 0; !level.empty(); ++depth) {
        readAllByRole(level, plainTextFacts);
        std::vector<platform::Element> next;
        for (const auto& e : level) {
            const auto role = this->role(e);
            if (!isOneOf(role, plainTextRoles))
                return false;
            if (isOneOf(role, snippetRoles))
                sawText = true;
            const auto& known = facts(e, NodeFact::actions | NodeFact::children);
            if (!SnapshotRenderHeuristics::meaningfulActions(known.actions, role).empty())
                return false;
            if (known.children.empty())
                continue;
            if (depth >= maxDepth)
                return false;
            next.insert(next.end(), known.children.begin(), known.children.end());
        }
        level = std::move(next);
    }
    return sawText;
}

platform::NodeFactSet AXSnapshotReader::primaryChildrenFacts(const std::string& role) {
    if (isOneOf(role, rowBearingContainers))
        return NodeFact::rows | NodeFact::frame;
    return NodeFact::children;
}

std::vector<platform::Element> AXSnapshotReader::primaryChildren(const platform::Element& element,
                                                                 const std::string& role,
                                                                 const Rect& windowBounds) {
    if (isOneOf(role, rowBearingContainers)) {
        const auto& rows = facts(element, NodeFact::rows).rows;
        if (rows && !rows->empty()) {
            const auto all = *rows;
            std::vector<platform::Element> chosen;
            if (auto frame = absoluteFrame(element))
                chosen = visibleRows(all, *frame, windowBounds, maxRowsWalked);
            const auto& list = chosen.empty() ? all : chosen;
            return {list.begin(), list.begin() + std::min(list.size(), maxRowsWalked)};
        }
    }
    return children(element);
}

std::vector<platform::Element>
AXSnapshotReader::visibleRows(const std::vector<platform::Element>& rows, const Rect& parentFrame,
                              const Rect& windowBounds, std::size_t limit) {
    const auto parent = movedBy(parentFrame, windowBounds);
    std::vector<platform::Element> visible;
    // Frames are asked a chunk at a time, each chunk twice the last, so that a
    // table scrolled to its top costs a few more frames than it shows, and one
    // scrolled far down still costs one batch per doubling.
    std::size_t chunk = limit + visibleRowsLookAhead;
    for (std::size_t begin = 0; begin < rows.size() && visible.size() < limit; begin += chunk) {
        if (begin > 0)
            chunk = std::min(chunk * 2, largestFrameBatch);
        const auto end = std::min(rows.size(), begin + chunk);
        std::vector<platform::NodeRequest> requests;
        for (auto i = begin; i < end; ++i)
            requests.push_back({rows[i], NodeFact::frame});
        readAll(requests);
        for (auto i = begin; i < end && visible.size() < limit; ++i)
            if (auto frame = absoluteFrame(rows[i]);
                frame && core::rectsIntersect(movedBy(*frame, windowBounds), parent))
                visible.push_back(rows[i]);
    }
    return visible;
}

std::optional<std::string> AXSnapshotReader::rowTextSummary(const platform::Element& element,
                                                            const std::string& role) {
    if (!isOneOf(role, rowRoles))
        return std::nullopt;
    auto snippets = descendantTextSnippets(element, 6, 3);
    if (snippets.empty())
        return std::nullopt;
    std::string joined;
    for (const auto& snippet : snippets)
        joined += (joined.empty() ? "" : " ") + snippet;
    return joined;
}

} // namespace orvik::app
