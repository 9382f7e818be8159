// The outline line of one element: its segments, their order and separators.
#include "common/ax_names.hpp"
#include "core/render/sanitized_text.hpp"
#include "core/render/snapshot_render_heuristics.hpp"
#include "core/text/decimal_integer.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace orvik::core {

namespace {

// Role texts whose value reads as a continuation of the role ("text Hello") rather than as a
// labelled field.
constexpr std::array<std::string_view, 4> rolesWithBareValue{
    "text",
    "text entry area",
    "scroll bar",
    "value indicator",
};

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string result;
    for (const std::string& part : parts) {
        // Compared by position, not by text: an empty first part still takes no separator.
        if (&part != &parts.front()) {
            result += separator;
        }
        result += part;
    }
    return result;
}

} // namespace

std::optional<std::string>
SnapshotRenderHeuristics::formattedValueSegment(std::string_view roleText,
                                                const std::optional<std::string>& name,
                                                const std::optional<std::string>& value) {
    const std::optional<std::string> shown = nonEmptySanitized(value);
    if (!shown || shown == name) {
        return std::nullopt;
    }
    // A heading's value is its level, which the outline does not show.
    if (roleText == "heading" && parseDecimalInteger<std::int64_t>(*shown)) {
        return std::nullopt;
    }
    const bool bare = std::ranges::find(rolesWithBareValue, roleText) != rolesWithBareValue.end();
    return (bare ? " " : ", Value: ") + *shown;
}

std::string SnapshotRenderHeuristics::line(std::int64_t index, const SnapshotRenderNode& node) {
    const std::optional<std::string> name = displayName(node);
    const std::string role = roleText(node);
    const auto differsFromName = [&](const std::string& text) { return name != text; };

    std::string line = std::to_string(index);
    if (!role.empty()) {
        // A role without a description is shown as reported and may hold line breaks.
        line += ' ';
        line += sanitize(role);
    }
    if (!node.traits.empty()) {
        line += " (" + joined(node.traits, ", ") + ")";
    }
    if (name) {
        line += " " + *name;
    }
    // A link's description serves only as its name, never as a segment of its own.
    if (const std::optional<std::string> label = nonEmptySanitized(node.label);
        node.role != ax_role::link && label && differsFromName(*label)) {
        line += ", Description: " + *label;
    }
    if (const std::optional<std::string> value = formattedValueSegment(role, name, node.value)) {
        line += *value;
    }
    // The placeholder is compared with the raw value: a field showing its placeholder as value
    // must not show it twice.
    if (const std::optional<std::string> placeholder = nonEmptySanitized(node.placeholder);
        placeholder && differsFromName(*placeholder) && node.value != placeholder) {
        const bool follows = name || nonEmptySanitized(node.value);
        line += (follows ? ", Placeholder: " : " Placeholder: ") + *placeholder;
    }
    if (const std::optional<std::string> summary = nonEmptySanitized(node.summary);
        summary && differsFromName(*summary)) {
        line += ", Text: " + *summary;
    } else if (const std::optional<std::string> rowSummary = nonEmptySanitized(node.rowSummary);
               rowSummary && differsFromName(*rowSummary)) {
        line += ", Text: " + *rowSummary;
    }
    if (const std::vector<std::string> actions = meaningfulActions(node.rawActions, node.role);
        !actions.empty()) {
        std::vector<std::string> pretty;
        std::ranges::transform(actions, std::back_inserter(pretty), prettyAction);
        line += ", Secondary Actions: " + joined(pretty, ", ");
    }
    return line;
}

} // namespace orvik::core
