#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik::core {

// One accessibility element described as text, as the outline rules see it. Strings are as read
// from the platform (possibly holding line breaks); the rules sanitize them when they use them.
// Every member has a default so that a node can be written with only the fields it needs.
struct SnapshotRenderNode {
    // Accessibility role such as "AXButton"; "AXUnknown" when the element reports none.
    std::string role{};
    // Localized role description.
    std::optional<std::string> roleDescription{};
    std::optional<std::string> title{};
    // The element's accessibility description.
    std::optional<std::string> label{};
    // For links, the first text found inside the link.
    std::optional<std::string> linkText{};
    // The value as text; "[redacted]" for secure text.
    std::optional<std::string> value{};
    std::optional<std::string> placeholder{};
    std::optional<std::string> url{};
    // State words in fixed order: "selected", "expanded", "disabled", "settable".
    std::vector<std::string> traits{};
    // Every action name the element reports, in order.
    std::vector<std::string> rawActions{};
    // Number of children the renderer would walk.
    std::int64_t childCount = 0;
    // Joined text of a plain-text group.
    std::optional<std::string> summary{};
    // Joined text of a table row or cell.
    std::optional<std::string> rowSummary{};
    // 0 for a web area, n for an element n levels below the outermost enclosing web area, absent
    // outside web content.
    std::optional<std::int64_t> webAreaDepth{};

    friend bool operator==(const SnapshotRenderNode&, const SnapshotRenderNode&) = default;
};

} // namespace orvik::core
