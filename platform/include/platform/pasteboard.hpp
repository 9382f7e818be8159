#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvik::platform {

namespace pasteboard_type {
inline constexpr const char* string = "public.utf8-plain-text";
inline constexpr const char* fileURL = "public.file-url";
} // namespace pasteboard_type

// One pasteboard item: its types in order, each with its data when the
// pasteboard can produce it.
struct PasteboardItem {
    std::vector<std::pair<std::string, std::optional<std::vector<std::uint8_t>>>> entries;
    bool operator==(const PasteboardItem&) const = default;
};

// The general pasteboard.
class Pasteboard {
  public:
    virtual ~Pasteboard() = default;
    // The current items; absent when the pasteboard cannot list them.
    virtual std::optional<std::vector<PasteboardItem>> items() = 0;
    // Empties the pasteboard; answers the new change count.
    virtual long clearContents() = 0;
    virtual bool setString(const std::string& text, const std::string& type) = 0;
    // Writes items back (types without data are skipped).
    virtual bool writeItems(const std::vector<PasteboardItem>& items) = 0;
};

} // namespace orvik::platform
