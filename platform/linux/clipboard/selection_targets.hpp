#pragma once

#include "platform/pasteboard.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orvik::linux_desktop {

// One target of the CLIPBOARD selection and its bytes (absent when the owner
// did not deliver them).
struct SelectionTarget {
    std::string name;
    std::optional<std::vector<std::uint8_t>> data;
    bool operator==(const SelectionTarget&) const = default;
};

// The pasteboard type a selection target is read as; absent for targets left
// out (meta targets, legacy copies of the text, names that are not MIME types).
std::optional<std::string> pasteboardTypeForTarget(const std::string& target);

// The offered targets worth reading, in the owner's order: the first UTF-8 text
// target, the URI list, and every other kept MIME type.
std::vector<std::string> targetsToRead(std::span<const std::string> offered);

// The pasteboard items of what was read: one item, or one per URI of a URI
// list (the first also holding the other types).
std::vector<platform::PasteboardItem> pasteboardItems(std::span<const SelectionTarget> read);

// The served targets handed to the desktop's clipboard manager at exit: the
// text ones (the text targets and text/* MIME types) that have data, in order.
std::vector<std::string> targetsToSave(std::span<const SelectionTarget> served);

// The targets to serve for items written back: text under every text target a
// requester may ask for, file URLs as one URI list, MIME types as given. Types
// without data, and types that are neither ours nor MIME types, are skipped.
std::vector<SelectionTarget> targetsForItems(std::span<const platform::PasteboardItem> items);

} // namespace orvik::linux_desktop
