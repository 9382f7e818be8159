// How an element is named and which role words describe it.
#include "common/ax_names.hpp"
#include "core/render/sanitized_text.hpp"
#include "core/render/snapshot_render_heuristics.hpp"
#include "core/text/unicode_text.hpp"

#include <algorithm>

namespace orvik::core {

namespace {

// Backslashes and square brackets get a backslash in front, so that the text cannot close the
// link early. One pass gives the same result as doubling backslashes before escaping brackets.
std::string escapedLinkText(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == '[' || c == ']') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

// "[text](url)" when the link has a non-empty URL and its first present text field is
// non-empty once sanitized.
std::optional<std::string> markdownLink(const SnapshotRenderNode& node) {
    const std::optional<std::string> url = nonEmptySanitized(node.url);
    if (!url) {
        return std::nullopt;
    }
    const std::optional<std::string>& text = node.linkText ? node.linkText
                                             : node.label  ? node.label
                                                           : node.value;
    const std::optional<std::string> shown = nonEmptySanitized(text);
    if (!shown) {
        return std::nullopt;
    }
    std::string link = "[";
    link += escapedLinkText(*shown);
    link += "](";
    link += *url;
    link += ')';
    return link;
}

} // namespace

std::string SnapshotRenderHeuristics::sanitize(std::string_view text) {
    // Every character looked for is one well-formed UTF-8 sequence whose lead byte never occurs
    // inside another sequence, so matching bytes finds exactly those characters. Each becomes a
    // space, never nothing: bytes on either side of a character taken out could otherwise join
    // into one of the characters looked for.
    std::string sanitized;
    sanitized.reserve(std::min(text.size(), segmentCharacterLimit * 4));
    const auto byteAt = [&](std::size_t i) {
        return i < text.size() ? static_cast<unsigned char>(text[i]) : 0;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = byteAt(i);
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f) {
            sanitized += ' ';
        } else if (byte == 0xc2 && byteAt(i + 1) >= 0x80 && byteAt(i + 1) <= 0x9f) {
            sanitized += ' ';
            i += 1;
        } else if (byte == 0xe2 &&
                   ((byteAt(i + 1) == 0x80 && byteAt(i + 2) >= 0xa8 && byteAt(i + 2) <= 0xae) ||
                    (byteAt(i + 1) == 0x81 && byteAt(i + 2) >= 0xa6 && byteAt(i + 2) <= 0xa9))) {
            sanitized += ' ';
            i += 2;
        } else if (byte == 0xef && byteAt(i + 1) == 0xbf && byteAt(i + 2) == 0xbc) {
            // U+FFFC, where a toolkit's text holds an embedded object.
            sanitized += ' ';
            i += 2;
        } else {
            sanitized += static_cast<char>(byte);
        }
    }
    // A character is at least one byte, so only a text this long can be too long.
    if (sanitized.size() > segmentCharacterLimit) {
        const auto characters = graphemeClusters(sanitized);
        if (characters.size() > segmentCharacterLimit) {
            sanitized.resize(static_cast<std::size_t>(characters[segmentCharacterLimit].data() -
                                                      sanitized.data()));
            sanitized += "\u2026";
        }
    }
    return sanitized;
}

std::string SnapshotRenderHeuristics::splitCamelCase(std::string_view text) {
    std::string split;
    for (const std::string_view character : graphemeClusters(text)) {
        if (!split.empty() && isUppercaseCharacter(character)) {
            split += ' ';
        }
        split += character;
    }
    return split;
}

std::string SnapshotRenderHeuristics::roleText(const SnapshotRenderNode& node) {
    const std::string& role = node.role;
    if (role == ax_role::group || role == ax_role::unknown) {
        return "container";
    }
    if (role == ax_role::link) {
        return "link";
    }
    const std::optional<std::string> description = nonEmptySanitized(node.roleDescription);
    if (role == ax_role::webArea) {
        // A web area's description is often a page-given name, so its case is kept.
        return description.value_or("html content");
    }
    if (role == ax_role::menuBarItem) {
        return "";
    }
    if (description) {
        return lowercased(*description);
    }
    // Not sanitized here: the role-text comparisons see the role as reported, and the line
    // sanitizes this text where it inserts it.
    if (role.starts_with("AX")) {
        return lowercased(splitCamelCase(std::string_view(role).substr(2)));
    }
    return role;
}

std::optional<std::string> SnapshotRenderHeuristics::displayName(const SnapshotRenderNode& node) {
    if (std::optional<std::string> title = nonEmptySanitized(node.title)) {
        return title;
    }
    const std::string& role = node.role;
    if (role == ax_role::link) {
        if (std::optional<std::string> link = markdownLink(node)) {
            return link;
        }
    } else if (role == ax_role::webArea) {
        // Browsers commonly put the page address in a web area's value.
        if (std::optional<std::string> label = nonEmptySanitized(node.label)) {
            return label;
        }
        return nonEmptySanitized(node.value);
    } else if (role == ax_role::row || role == ax_role::cell || role == ax_role::outlineRow) {
        return nonEmptySanitized(node.rowSummary);
    }
    return nonEmptySanitized(node.label);
}

} // namespace orvik::core
