#include "core/render/rendered_tab_compaction.hpp"

#include <charconv>
#include <regex>

namespace orvik::core {

namespace {

// A tab line after its indentation: the index, the role text "tab", then the
// end of the line, traits or a following segment (a named tab does not match).
bool isTabLine(const std::string& text) {
    static const std::regex pattern(R"(^\d+ tab($| \(|,))");
    return std::regex_search(text, pattern);
}

constexpr std::size_t minimumTabs = 10;

} // namespace

std::optional<std::int64_t> renderedElementIndex(std::string_view line, std::size_t indentLength) {
    if (indentLength > line.size())
        return std::nullopt;
    const auto rest = line.substr(indentLength);
    std::int64_t index = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), index);
    // from_chars would also take a minus sign; only digits count here.
    if (error != std::errc() || end == rest.data() || rest.front() == '-')
        return std::nullopt;
    return index;
}

std::string omittedTabsNote(std::size_t depth, std::int64_t count) {
    return std::string(depth, '\t') + "... " + std::to_string(count) +
           " inactive browser tabs omitted";
}

std::vector<std::int64_t> compactRenderedTabLines(std::vector<std::string>& lines,
                                                  std::size_t startLine, std::size_t depth) {
    const std::string indent(depth, '\t');
    std::vector<std::size_t> candidates;
    for (std::size_t p = startLine; p < lines.size(); ++p) {
        const auto& line = lines[p];
        if (line.size() > depth && line.compare(0, depth, indent) == 0 && line[depth] != '\t' &&
            isTabLine(line.substr(depth)))
            candidates.push_back(p);
    }
    if (candidates.size() < minimumTabs)
        return {};
    auto isKeeper = [&](std::size_t p) {
        return lines[p].find("(selected") != std::string::npos ||
               lines[p].find("Value: 1") != std::string::npos;
    };
    bool anyKeeper = false;
    for (auto p : candidates)
        anyKeeper = anyKeeper || isKeeper(p);
    if (!anyKeeper)
        return {};
    std::vector<std::int64_t> removed;
    std::int64_t count = 0;
    for (auto p = candidates.rbegin(); p != candidates.rend(); ++p) {
        if (isKeeper(*p))
            continue;
        if (auto index = renderedElementIndex(lines[*p], depth))
            removed.push_back(*index);
        lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(*p));
        ++count;
    }
    if (count > 0)
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(candidates.front()),
                     omittedTabsNote(depth, count));
    return removed;
}

} // namespace orvik::core
