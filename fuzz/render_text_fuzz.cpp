// The text rules of one outline line: sanitizing, naming, role words (with the
// splitting of camel-case names), action names and the line itself.
#include "fuzz_check.hpp"

#include "core/render/snapshot_render_heuristics.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fuzzer/FuzzedDataProvider.h>
#include <optional>
#include <string>
#include <vector>

using orvik::core::SnapshotRenderHeuristics;
using orvik::core::SnapshotRenderNode;
using orvik::fuzz::require;

namespace {

// Whether the text holds what could break, restyle or reorder a line: a
// control character but the tab, a Unicode line or paragraph separator, a
// bidirectional embedding, override or isolate.
bool breaksTheLine(const std::string& text) {
    // The cast matters where char is signed: the byte 0xC3 would otherwise be negative, pass as
    // less than 0x20 and make ordinary UTF-8 text look like control characters.
    if (std::any_of(text.begin(), text.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return (byte < 0x20 && byte != '\t') || byte == 0x7f;
        }))
        return true;
    // Built once, on the first call, and reused for every later input.
    static const std::vector<std::string> characters = [] {
        std::vector<std::string> all;
        // U+0080 to U+009F, the second range of control characters, are C2 80 to C2 9F in UTF-8.
        for (unsigned char second = 0x80; second <= 0x9f; ++second)
            all.push_back({'\xc2', static_cast<char>(second)});
        // E2 80 A8 to E2 80 AE are U+2028 to U+202E: the line and paragraph separators, then the
        // bidirectional embeddings, their pop and the overrides.
        for (unsigned char third = 0xa8; third <= 0xae; ++third)
            all.push_back({'\xe2', '\x80', static_cast<char>(third)});
        // E2 81 A6 to E2 81 A9 are U+2066 to U+2069, the bidirectional isolates and the character
        // that ends them.
        for (unsigned char third = 0xa6; third <= 0xa9; ++third)
            all.push_back({'\xe2', '\x81', static_cast<char>(third)});
        return all;
    }();
    return std::any_of(characters.begin(), characters.end(), [&](const std::string& character) {
        return text.find(character) != std::string::npos;
    });
}

// Takes the earliest match for each entry and continues behind it, so order counts: {A, C} is
// found in {A, B, C}, but {C, A} is not.
bool isSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    auto next = whole.begin();
    for (const auto& entry : part) {
        next = std::find(next, whole.end(), entry);
        if (next == whole.end())
            return false;
        // Stepping past the match keeps one entry from serving twice: {A, A} is not a selection of
        // {A, B}.
        ++next;
    }
    return true;
}

// The string may be empty and may hold any bytes, including ones that are not UTF-8.
std::string text(FuzzedDataProvider& input) {
    return input.ConsumeRandomLengthString(256);
}

// Role and action names are short identifiers; keeping them short keeps the
// character-by-character Unicode rules they go through fast enough to fuzz.
std::string identifier(FuzzedDataProvider& input) {
    return input.ConsumeRandomLengthString(48);
}

// The choices must not be empty, since size() - 1 would wrap around. The result refers into the
// list, so callers copy it while the list still exists.
const std::string& pick(FuzzedDataProvider& input, const std::vector<std::string>& choices) {
    return choices[input.ConsumeIntegralInRange<std::size_t>(0, choices.size() - 1)];
}

// Absent and present but empty are different cases, and both can come out of here.
std::optional<std::string> optionalText(FuzzedDataProvider& input) {
    if (!input.ConsumeBool())
        return std::nullopt;
    return text(input);
}

// Roles the rules treat specially, or any text at all.
std::string role(FuzzedDataProvider& input) {
    static const std::vector<std::string> special{
        "AXGroup",  "AXUnknown",    "AXLink",       "AXWebArea",  "AXMenuBarItem", "AXRow",
        "AXCell",   "AXOutlineRow", "AXMenu",       "AXMenuItem", "AXScrollArea",  "AXTab",
        "AXButton", "AXCheckBox",   "AXStaticText", "AXHeading",  "AXTextField"};
    if (input.ConsumeBool())
        return pick(input, special);
    return identifier(input);
}

std::vector<std::string> words(FuzzedDataProvider& input, const std::vector<std::string>& known) {
    // Up to four entries, possibly none and possibly the same word more than once.
    std::vector<std::string> result(input.ConsumeIntegralInRange<std::size_t>(0, 4));
    for (auto& word : result)
        word = input.ConsumeBool() ? pick(input, known) : identifier(input);
    return result;
}

// Each field takes its bytes in a statement of its own, which fixes the order of reading. Moving
// or adding a field changes what a saved input means from that point on.
SnapshotRenderNode node(FuzzedDataProvider& input) {
    SnapshotRenderNode node;
    node.role = role(input);
    node.roleDescription = optionalText(input);
    node.title = optionalText(input);
    node.label = optionalText(input);
    node.linkText = optionalText(input);
    node.value = optionalText(input);
    node.placeholder = optionalText(input);
    node.url = optionalText(input);
    // State words are the reader's own fixed words, in their fixed order.
    for (const char* trait : {"selected", "expanded", "disabled", "settable"})
        if (input.ConsumeBool())
            node.traits.emplace_back(trait);
    node.rawActions = words(input, {"AXPress", "AXCancel", "AXPick", "AXScrollUpByPage",
                                    "AXScrollLeftByPage", "AXZoomWindow", "AXShowMenu"});
    // Any 64-bit value, negative ones included, and unrelated to the children generated later for
    // the tab strip check.
    node.childCount = input.ConsumeIntegral<std::int64_t>();
    node.summary = optionalText(input);
    node.rowSummary = optionalText(input);
    if (input.ConsumeBool())
        node.webAreaDepth = input.ConsumeIntegral<std::int64_t>();
    return node;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);

    const auto raw = text(input);
    const auto sanitized = SnapshotRenderHeuristics::sanitize(raw);
    // The size is in bytes, so a replacement for a removed character may not take more bytes than
    // were removed overall.
    require(sanitized.size() <= raw.size() && !breaksTheLine(sanitized),
            "sanitizing leaves one line, never longer");

    require(!breaksTheLine(SnapshotRenderHeuristics::prettyAction(identifier(input))),
            "action words are one line");

    const auto element = node(input);
    const auto index = input.ConsumeIntegral<std::int64_t>();
    // The index may be negative too: for -3 the line has to start with "-3".
    const auto line = SnapshotRenderHeuristics::line(index, element);
    require(!breaksTheLine(line), "an outline line never breaks");
    require(line.starts_with(std::to_string(index)), "a line starts with its index");

    const auto name = SnapshotRenderHeuristics::displayName(element);
    require(!name || (!name->empty() && !breaksTheLine(*name)), "a name is one non-empty line");
    // The result is not looked at; the call is made so that a crash or an escaping exception
    // inside it shows up.
    SnapshotRenderHeuristics::roleText(element);

    const auto kept = SnapshotRenderHeuristics::meaningfulActions(element.rawActions, element.role);
    require(isSubsequence(kept, element.rawActions),
            "meaningful actions are a selection of the actions, in their order");
    SnapshotRenderHeuristics::shouldElide(element);
    SnapshotRenderHeuristics::shouldSuppressChildren(element);
    SnapshotRenderHeuristics::shouldSuppressChildren(element.role, element.title);
    SnapshotRenderHeuristics::shouldProbeSecureTextMetadata(element.role);

    std::vector<SnapshotRenderNode> children(input.ConsumeIntegralInRange<std::size_t>(0, 14));
    for (auto& child : children) {
        // At least about half of the children are tabs, so strips with many tabs come up often
        // enough to reach the compaction.
        child.role = input.ConsumeBool() ? "AXTab" : role(input);
        child.roleDescription = optionalText(input);
        child.value = optionalText(input);
        if (input.ConsumeBool())
            child.traits = {"selected"};
    }
    if (const auto compaction = SnapshotRenderHeuristics::tabStripCompaction(element, children)) {
        require(compaction->omittedCount >= 1, "a compaction leaves something out");
        // The count was checked to be at least 1 just before, so the cast to an unsigned type
        // cannot wrap. With 10 children and 7 kept, exactly 3 must be counted as omitted.
        require(compaction->retainedIndexes.size() +
                        static_cast<std::size_t>(compaction->omittedCount) ==
                    children.size(),
                "every child is either kept or counted as left out");
        // The sign is tested before the cast, because a negative position would otherwise turn
        // into a huge unsigned one.
        for (const auto kept : compaction->retainedIndexes)
            require(kept >= 0 && static_cast<std::size_t>(kept) < children.size(),
                    "kept positions are children");
    }
    return 0;
}
