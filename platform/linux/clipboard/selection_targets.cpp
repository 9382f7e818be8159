/*
 * Translates between X selection targets and pasteboard types in both directions, without calling
 * X or keeping state. For reading, targetsToRead() reduces an offer to one target per type, and
 * pasteboardItems() groups the fetched data into items. For writing, targetsForItems() expands
 * items into the targets to serve, from which targetsToSave() picks those for the clipboard
 * manager. Both reading steps rely on pasteboardTypeForTarget(), so a target it rejects is neither
 * requested nor reported.
 */
#include "linux/clipboard/selection_targets.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace orvik::linux_desktop {

namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::string_view, 2> utf8TextTargets{"UTF8_STRING",
                                                          "text/plain;charset=utf-8"};
// Served beside the UTF-8 targets for requesters that ask for the older names.
constexpr std::array<std::string_view, 2> legacyTextTargets{"STRING", "TEXT"};
constexpr std::string_view uriListTarget = "text/uri-list";
// Names ignored when reading. text/plain has to be listed because its slash would pass the MIME
// test; the others contain none.
constexpr std::array<std::string_view, 9> leftOutTargets{
    "TARGETS", "TIMESTAMP", "MULTIPLE",      "SAVE_TARGETS", "DELETE",
    "STRING",  "TEXT",      "COMPOUND_TEXT", "text/plain"};

template <std::size_t N>
bool isOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool isMimeType(std::string_view name) {
    return name.find('/') != std::string_view::npos;
}

bool isTextMimeType(std::string_view name) {
    return name.starts_with("text/");
}

// The URIs of a text/uri-list: one a line, lines ended by CRLF (or LF), '#' lines comments.
std::vector<Bytes> splitUriList(const Bytes& list) {
    std::vector<Bytes> uris;
    auto lineStart = list.begin();
    while (lineStart != list.end()) {
        auto lineEnd = std::find(lineStart, list.end(), '\n');
        auto contentEnd = lineEnd;
        // The first check keeps the look back at '\r' from stepping before the list on an empty
        // line.
        if (contentEnd != lineStart && *(contentEnd - 1) == '\r') {
            --contentEnd;
        }
        if (contentEnd != lineStart && *lineStart != '#') {
            uris.emplace_back(lineStart, contentEnd);
        }
        // A last line without a line feed ends at the end of the list, and stepping one further
        // would pass it.
        lineStart = lineEnd == list.end() ? lineEnd : lineEnd + 1;
    }
    return uris;
}

// The first data given for a name is kept; later data for the same name is ignored.
void addTarget(std::vector<SelectionTarget>& targets, std::string_view name, const Bytes& data) {
    const bool known = std::any_of(targets.begin(), targets.end(),
                                   [&](const SelectionTarget& t) { return t.name == name; });
    if (!known) {
        targets.push_back({std::string(name), data});
    }
}

} // namespace

// UTF8_STRING maps to the string type, image/png to itself, and STRING to nothing. The UTF-8 names
// are tested first, since one of them also looks like a MIME type.
std::optional<std::string> pasteboardTypeForTarget(const std::string& target) {
    if (isOneOf(target, utf8TextTargets)) {
        return platform::pasteboard_type::string;
    }
    if (target == uriListTarget) {
        return platform::pasteboard_type::fileURL;
    }
    if (isOneOf(target, leftOutTargets) || !isMimeType(target)) {
        return std::nullopt;
    }
    return target;
}

std::vector<std::string> targetsToRead(std::span<const std::string> offered) {
    std::vector<std::string> targets;
    std::vector<std::string> types;
    for (const auto& target : offered) {
        auto type = pasteboardTypeForTarget(target);
        // The first target offered for a type wins. From TARGETS, UTF8_STRING,
        // text/plain;charset=utf-8 and image/png, this keeps UTF8_STRING and image/png.
        if (type && std::find(types.begin(), types.end(), *type) == types.end()) {
            types.push_back(*type);
            targets.push_back(target);
        }
    }
    return targets;
}

std::vector<platform::PasteboardItem> pasteboardItems(std::span<const SelectionTarget> read) {
    platform::PasteboardItem first;
    std::vector<platform::PasteboardItem> uriItems;
    for (const auto& target : read) {
        auto type = pasteboardTypeForTarget(target.name);
        if (!type) {
            continue;
        }
        // A URI list without data cannot be split, so it stays a plain entry that only reports its
        // type.
        if (target.name != uriListTarget || !target.data) {
            first.entries.emplace_back(*type, target.data);
            continue;
        }
        for (auto& uri : splitUriList(*target.data)) {
            platform::PasteboardItem item;
            item.entries.emplace_back(*type, std::move(uri));
            uriItems.push_back(std::move(item));
        }
    }
    if (!uriItems.empty()) {
        // The other types join the first URI's item: two URIs and a text give two items, the first
        // holding a URL and the text, the second only a URL.
        auto& firstUri = uriItems.front().entries;
        firstUri.insert(firstUri.end(), first.entries.begin(), first.entries.end());
        return uriItems;
    }
    if (first.entries.empty()) {
        return {};
    }
    return {std::move(first)};
}

std::vector<std::string> targetsToSave(std::span<const SelectionTarget> served) {
    std::vector<std::string> names;
    for (const auto& target : served) {
        const bool text = isOneOf(target.name, utf8TextTargets) ||
                          isOneOf(target.name, legacyTextTargets) || isTextMimeType(target.name);
        // The text/ prefix also admits text/html and text/uri-list, while image/png is left out. A
        // target without data has nothing to save.
        if (text && target.data) {
            names.push_back(target.name);
        }
    }
    return names;
}

std::vector<SelectionTarget> targetsForItems(std::span<const platform::PasteboardItem> items) {
    std::vector<SelectionTarget> targets;
    Bytes uriList;
    for (const auto& item : items) {
        for (const auto& [type, data] : item.entries) {
            if (!data) {
                continue;
            }
            if (type == platform::pasteboard_type::string) {
                // One string becomes four targets with the same bytes, so requesters using either
                // the newer or the older names find it.
                for (auto name : utf8TextTargets) {
                    addTarget(targets, name, *data);
                }
                for (auto name : legacyTextTargets) {
                    addTarget(targets, name, *data);
                }
            } else if (type == platform::pasteboard_type::fileURL) {
                // A target name is served once, so the URLs of all items are gathered into one
                // list. Each gets its own CRLF, which lets splitUriList() separate them again.
                uriList.insert(uriList.end(), data->begin(), data->end());
                uriList.insert(uriList.end(), {'\r', '\n'});
            } else if (isMimeType(type)) {
                addTarget(targets, type, *data);
            }
        }
    }
    // Added only after every item has been visited, because the list is not complete before that;
    // without file URLs the target is not offered.
    if (!uriList.empty()) {
        addTarget(targets, uriListTarget, uriList);
    }
    return targets;
}

} // namespace orvik::linux_desktop
